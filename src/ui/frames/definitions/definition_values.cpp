/*
 * Reads attribute values from a token stream and hands colours to the writer. The readers gather a
 * value in locals and store it after the closing comma has been read; the flagged variants call
 * the plain ones and set their bits last. Tokens consumed before a failure are not put back here.
 */
#include "ui/frames/definitions/definition_values.h"

#include <algorithm>

#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_tokens.h"
#include "ui/frames/definitions/definition_writer.h"

namespace tessera {

bool ReadDefinitionColour(TokenReader& reader, DefinitionColour& out) {
    // Held in the order read: red, green, blue, alpha. Alpha is preset, so "1 0.5 0," gives alpha
    // 1, while "1 0.5 0 0.25," gives 0.25.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!reader.ExpectNumbers(channels, 3)) return false;
    // This token decides the form: a number is the alpha and still needs its comma, whereas a
    // comma has already closed the value.
    const int token = reader.Next();
    if (token == kTokReal || token == kTokInteger) {
        channels[3] = reader.NumberOf(token);
        if (!reader.ExpectChar(',')) return false;
    } else if (token != kTokComma) {
        reader.ReportUnexpected(DefinitionScanner::TokenText(kTokReal));
        return false;
    }
    // The struct starts with alpha, so index 3 goes first.
    out = DefinitionColour{channels[3], channels[0], channels[1], channels[2]};
    return true;
}

void WriteDefinitionColour(DefinitionWriter& writer, const int keyword, const DefinitionColour& colour) {
    // Back to the order the reader expects. Alpha is passed along even when the text read had left
    // it out.
    const float channels[4] = {colour.red, colour.green, colour.blue, colour.alpha};
    writer.WriteNumbers4(keyword, channels);
}

bool ReadDefinitionNumbers(TokenReader& reader, float* const out, const int count) {
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The count is tested first because the local array holds four values; a larger count fails
    // before a token is read.
    if (count > 4 || !reader.ExpectNumbers(values, count) || !reader.ExpectChar(',')) return false;
    std::copy(values, values + count, out);
    return true;
}

bool ReadDefinitionPair(TokenReader& reader, float* const out) {
    return ReadDefinitionNumbers(reader, out, 2);
}

bool ReadNumberField(TokenReader& reader, float& out) {
    float value = 0.0f;
    if (!reader.ExpectNumberComma(value)) return false;
    out = value;
    return true;
}

bool ReadFlaggedNumber(TokenReader& reader, float& out, std::uint32_t& flags, const std::uint32_t bits) {
    if (!ReadNumberField(reader, out)) return false;
    // Bits are added, so those set by earlier attributes stay.
    flags |= bits;
    return true;
}

bool ReadFlaggedColour(TokenReader& reader, DefinitionColour& out, std::uint32_t& flags, const std::uint32_t bits) {
    if (!ReadDefinitionColour(reader, out)) return false;
    flags |= bits;
    return true;
}

bool ReadFlaggedPair(TokenReader& reader, float* const out, std::uint32_t& flags, const std::uint32_t bits) {
    if (!ReadDefinitionPair(reader, out)) return false;
    flags |= bits;
    return true;
}

bool ReadStringField(TokenReader& reader, std::string& field, const bool emptyClears, const std::size_t limit) {
    std::string text;
    if (!reader.ExpectString(text) || !reader.ExpectChar(',')) return false;
    // Too long a text is cut, not refused: with the default limit, 300 characters keep their first
    // 259 and the read succeeds.
    if (text.size() > limit) text.resize(limit);
    if (!text.empty() || emptyClears) field = std::move(text);
    return true;
}

bool ReadKeywordChoice(TokenReader& reader, const int attribute, const KeywordChoice* const rows,
                       const std::size_t count, std::int32_t& out) {
    const int token = reader.Next();
    // The first row with the keyword decides. If its comma is missing the read fails at once,
    // without the report below and with out unchanged.
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].keyword != token) continue;
        if (!reader.ExpectChar(',')) return false;
        out = rows[i].value;
        return true;
    }
    reader.Report("%s is not a choice of %s", reader.Text().c_str(), DefinitionScanner::TokenText(attribute));
    return false;
}

// The reverse of ReadKeywordChoice. Where rows share a value the first one wins, so the order of
// the rows picks the spelling. 0 cannot be mistaken for a keyword, as those start at 259.
int KeywordOfChoice(const KeywordChoice* const rows, const std::size_t count, const std::int32_t value) {
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].value == value) return rows[i].keyword;
    }
    return 0;
}

}  // namespace tessera
