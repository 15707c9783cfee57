#pragma once
// Value forms the definition classes share: name lists turned into bits and back, colours of
// three or four numbers, pairs, keyword choices and string fields with their empty-string rules.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/support/text.h"
#include "ui/frames/definitions/definition_names.h"

namespace tessera {

class DefinitionWriter;
class TokenReader;

template <std::size_t N>
std::uint32_t BitsOfNames(const std::string& text, const definition_names::NamedBit (&table)[N]) {
    std::uint32_t bits = 0;
    const char* cursor = text.c_str();
    while (*cursor != '\0') {
        cursor += std::strspn(cursor, definition_names::kNameListSeparators);
        const std::size_t length = std::strcspn(cursor, definition_names::kNameListSeparators);
        if (length == 0) break;
        for (const definition_names::NamedBit& entry : table) {
            if (std::strlen(entry.name) == length &&
                platform::support::StrCompareNoCase(entry.name, cursor, length) == 0) {
                bits |= entry.bit;
            }
        }
        cursor += length;
    }
    return bits;
}

template <std::size_t N>
std::string NamesOfBits(const std::uint32_t bits, const definition_names::NamedBit (&table)[N]) {
    std::string text;
    for (const definition_names::NamedBit& entry : table) {
        if ((bits & entry.bit) == 0) continue;
        if (!text.empty()) text += definition_names::kNameListJoiner;
        text += entry.name;
    }
    return text;
}

// Kept alpha first, as the frames pack it.
struct DefinitionColour {
    float alpha = 1.0f;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    bool operator==(const DefinitionColour&) const = default;
};

// Red, green, blue, an optional alpha (1.0 without it), then ",".
bool ReadDefinitionColour(TokenReader& reader, DefinitionColour& out);
void WriteDefinitionColour(DefinitionWriter& writer, int keyword, const DefinitionColour& colour);
// Every reader changes its field only when the whole value and its "," were read, so a failed
// attribute leaves the definition as it was.
bool ReadNumberField(TokenReader& reader, float& out);
// `count` (at most 4) numbers separated by white space, then ",".
bool ReadDefinitionNumbers(TokenReader& reader, float* out, int count);
// A number, a colour or a pair with its closing ","; the set-flag bits join the flags once read.
bool ReadFlaggedNumber(TokenReader& reader, float& out, std::uint32_t& flags, std::uint32_t bits);
bool ReadFlaggedColour(TokenReader& reader, DefinitionColour& out, std::uint32_t& flags, std::uint32_t bits);
bool ReadFlaggedPair(TokenReader& reader, float* out, std::uint32_t& flags, std::uint32_t bits);
// Two numbers, then ",".
bool ReadDefinitionPair(TokenReader& reader, float* out);
// A string, then ","; an empty string leaves the field unless `emptyClears`.
bool ReadStringField(TokenReader& reader, std::string& field, bool emptyClears, std::size_t limit = 259);
// A string of names, then ","; the bits of the names of the table.
template <std::size_t N>
bool ReadNameBits(TokenReader& reader, const definition_names::NamedBit (&table)[N], std::uint32_t& out);
// The keyword's value in a table of (keyword, value) rows, then ","; another token is reported
// with the attribute's keyword and fails.
struct KeywordChoice {
    int keyword;
    std::int32_t value;
};
bool ReadKeywordChoice(TokenReader& reader, int attribute, const KeywordChoice* rows, std::size_t count,
                       std::int32_t& out);
// The keyword of the row with that value, 0 without one.
int KeywordOfChoice(const KeywordChoice* rows, std::size_t count, std::int32_t value);

}  // namespace tessera

#include "ui/frames/definitions/token_reader.h"

namespace tessera {

template <std::size_t N>
bool ReadNameBits(TokenReader& reader, const definition_names::NamedBit (&table)[N], std::uint32_t& out) {
    std::string text;
    if (!reader.ExpectString(text) || !reader.ExpectChar(',')) return false;
    out = BitsOfNames(text, table);
    return true;
}

}  // namespace tessera
