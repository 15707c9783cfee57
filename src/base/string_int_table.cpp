/*
 * Wraps a hash table from names to integers and adds reading names from a text through a moving
 * cursor.
 */
#include "base/string_int_table.h"

#include "platform/support/text.h"

namespace tessera {

StringIntTable::StringIntTable(const char* separators)
    : separators_(separators != nullptr ? separators : ""), entries_("StringIntTable") {}

bool StringIntTable::Add(const char* name, const int32_t value) {
    return entries_.Insert(name, value) != nullptr;
}

bool StringIntTable::Lookup(const char** cursor, int32_t* value) const {
    if (cursor == nullptr || *cursor == nullptr) return false;
    char token[kMaxToken + 1];
    // The cursor has moved past the token even if the name turns out to be unknown, so a caller
    // cannot retry it from there.
    if (platform::support::StrTokenize(cursor, token, sizeof token, separators_.c_str()) == 0) return false;
    const auto* entry = entries_.Find(token);
    if (entry == nullptr) return false;
    *value = entry->value;
    return true;
}

// A name stored with the value -1 looks the same as a missing one.
int32_t StringIntTable::Find(const char* name) const {
    const auto* entry = entries_.Find(name);
    return entry != nullptr ? entry->value : -1;
}

platform::objects::RefPtr<StringIntTable> CreateStringIntTable(const char* separators) {
    return platform::objects::RefPtr<StringIntTable>(new StringIntTable(separators));
}

// The words are read on the first call only; a later call with another list gets the table already
// held.
StringIntTable* HeldNumberedWordTable(platform::objects::RefPtr<StringIntTable>& held,
                                      const std::span<const char* const> words) {
    if (!held) {
        held = CreateStringIntTable(" ,");
        std::int32_t value = 0;
        for (const char* const word : words) held->Add(word, value++);
    }
    return held.Get();
}

}  // namespace tessera
