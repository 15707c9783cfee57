#pragma once
// Names mapped to integers, and texts of such names read one by one (for example a list of
// animation names turned into their indices). Names compare without regard to letter case; a later
// `Add` of a name shadows the earlier one for lookups, and both stay until the table goes.

#include <cstdint>
#include <span>
#include <string>

#include "base/hash_table.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class StringIntTable final : public platform::objects::RefObject {
  public:
    // Tokens longer than this are cut before they are looked up.
    static constexpr std::size_t kMaxToken = 255;

    explicit StringIntTable(const char* separators);

    // False when memory runs out (reported).
    bool Add(const char* name, int32_t value);
    // Takes the next token from the text at `*cursor`, moving the cursor past it. True, with the
    // value in `*value`, when the token is a name of the table; false (and `*value` untouched) at
    // the end of the text or for an unknown name.
    bool Lookup(const char** cursor, int32_t* value) const;
    // The value of exactly this name (no tokenising), or -1.
    int32_t Find(const char* name) const;
    bool IsEmpty() const { return entries_.IsEmpty(); }

  private:
    ~StringIntTable() override = default;

    std::string separators_;
    TextHashTable<int32_t> entries_;
};

// A new, empty table carrying one reference for the caller.
platform::objects::RefPtr<StringIntTable> CreateStringIntTable(const char* separators);
// The word table kept in held, made on the first call: the words separated by spaces or commas,
// numbered in order from 0.
StringIntTable* HeldNumberedWordTable(platform::objects::RefPtr<StringIntTable>& held,
                                      std::span<const char* const> words);

}  // namespace tessera
