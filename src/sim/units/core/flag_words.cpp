/*
 * Cuts a text into words, looks each up by exact, case-sensitive comparison in the flag word table
 * and ORs the values found.
 */
#include "sim/units/core/flag_words.h"

#include <cstring>

#include "platform/support/text.h"
#include "sim/units/core/unit_names.h"

namespace tessera {

std::uint32_t ParseFlagWords(const char* text) {
    if (text == nullptr) return 0;
    std::uint32_t bits = 0;
    // One more than the longest word, for the closing zero.
    char word[unit_names::kFlagWordMaxLength + 1];
    const char* cursor = text;
    while (platform::support::StrTokenize(&cursor, word, sizeof word, unit_names::kFlagWordSeparators) > 0) {
        for (const unit_names::WordValue& entry : unit_names::kFlagWords) {
            if (std::strcmp(word, entry.word) == 0) {
                bits |= static_cast<std::uint32_t>(entry.value);
                // The first matching entry decides.
                break;
            }
        }
    }
    return bits;
}

}  // namespace tessera
