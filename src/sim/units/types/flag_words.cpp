/*
 * Splits a data cell into words and looks each up in the flag word table; parsing and the check
 * for unknown words share one splitter, so both see the same words.
 */
#include "sim/units/types/flag_words.h"

#include <cstring>

#include "platform/support/text.h"
#include "sim/units/types/unit_names.h"

namespace tessera {

namespace {

const unit_names::WordValue* FindFlagWord(const char* word) {
    for (const unit_names::WordValue& entry : unit_names::kFlagWords) {
        // The match is exact and case-sensitive.
        if (std::strcmp(word, entry.word) == 0) return &entry;
    }
    return nullptr;
}

template <typename Visit>
void ForEachWord(const char* text, Visit&& visit) {
    if (text == nullptr) return;
    char word[unit_names::kFlagWordMaxLength + 1];
    const char* cursor = text;
    while (platform::support::StrTokenize(&cursor, word, sizeof word, unit_names::kFlagWordSeparators) > 0)
        visit(static_cast<const char*>(word));
}

}  // namespace

std::uint32_t ParseFlagWords(const char* text) {
    std::uint32_t bits = 0;
    ForEachWord(text, [&bits](const char* word) {
        // Bits are joined by OR, so repeats and overlaps do no harm: "friendly, enemies" gives
        // 0xE000 | 0x10000 = 0x1E000, the value of "notself".
        if (const unit_names::WordValue* entry = FindFlagWord(word))
            bits |= static_cast<std::uint32_t>(entry->value);
    });
    return bits;
}

int ForEachUnknownFlagWord(const char* text, const std::function<void(const char* word)>& unknown) {
    int count = 0;
    ForEachWord(text, [&](const char* word) {
        if (FindFlagWord(word) != nullptr) return;
        ++count;
        unknown(word);
    });
    return count;
}

}  // namespace tessera
