/*
 * Splits marked text into tokens (characters, newlines, doubled bars, colour codes and resets) and
 * offers helpers that filter, inspect and write the codes. The walking helpers take one token at a
 * time and advance by its length until the byte count or the terminator is reached. No state is
 * kept between calls, so a caller that needs the current colour has to track it itself.
 */
#include "gfx/text/text_tokens.h"

#include <cstdio>
#include <cstring>

#include "platform/support/utf8.h"

namespace tessera::text {
namespace {

// The bar, the c and eight hex digits.
constexpr std::size_t kColorCodeLength = 10;

// The terminator gives -1 like any other non-digit, which keeps ParseHex8 from reading past the
// end of a string.
int HexDigit(const char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Eight hex digits; false when any is not one (a terminator stops it too).
bool ParseHex8(const char* digits, std::uint32_t* value) {
    // Gathered locally, so the caller's value is untouched when a digit is bad.
    std::uint32_t v = 0;
    for (int i = 0; i < 8; ++i) {
        const int d = HexDigit(digits[i]);
        if (d < 0) return false;
        v = v << 4 | static_cast<std::uint32_t>(d);
    }
    *value = v;
    return true;
}

// Lets the decoder's result go into a token's code without translation.
static_assert(kInvalidCharacter == platform::support::kBadUtf8Character);

TextToken Character(const char* text, const std::size_t available) {
    TextToken token;
    token.kind = kTokenChar;
    token.length = platform::support::DecodeUtf8Character(text, available, &token.code);
    return token;
}

}  // namespace

// Looks at no more than `limit` bytes, so the text needs no terminator within them: "abc" gives 2
// for a limit of 2 and 3 for a limit of 10.
std::size_t BoundedLength(const char* const text, const std::size_t limit) {
    if (text == nullptr) return 0;
    const void* const end = std::memchr(text, 0, limit);
    return end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : limit;
}

// Expects a non-null text that is not at its terminator. A bar that starts no enabled code comes
// back as a one-byte character, and what follows it is parsed by the next call.
TextToken ParseMarkedTextToken(const char* const text, const std::size_t available,
                               const std::uint32_t flags) {
    if (text[0] == '\n') return TextToken{kTokenNewline, 1, '\n', 0};
    if (text[0] != '|') return Character(text, available);
    const bool colorsPlain = (flags & kTextColorCodesPlain) != 0;
    const bool newlinePlain = (flags & kTextNewlineCodePlain) != 0;
    // With both kinds of code plain, "||" is two characters; with only one kind plain it is still
    // a single bar.
    if (colorsPlain && newlinePlain) return TextToken{kTokenChar, 1, '|', 0};
    // text[0] is not the terminator, so text[1] is still inside the string.
    const char next = text[1];
    // Only the bar lies within the count: the two-byte codes still tell their kind.
    const int twoByteLength = available >= 2 ? 2 : 1;
    if (!newlinePlain && (next == 'n' || next == 'N')) return TextToken{kTokenNewline, twoByteLength, '\n', 0};
    if (!colorsPlain && (next == 'r' || next == 'R')) return TextToken{kTokenReset, twoByteLength, 0, 0};
    if (next == '|' && available >= 2) return TextToken{kTokenBar, 2, '|', 0};
    // Requiring all ten bytes keeps the digits within the count, so a code cut off by it is read
    // as a plain bar.
    if (!colorsPlain && (next == 'c' || next == 'C') && available >= kColorCodeLength) {
        std::uint32_t value = 0;
        if (ParseHex8(text + 2, &value)) {
            // The alpha digits must be valid but are replaced by FF: "|c80FF0000" gives
            // 0xFFFF0000.
            return TextToken{kTokenColor, static_cast<int>(kColorCodeLength), 0, 0xFF000000u | (value & 0xFFFFFFu)};
        }
    }
    return TextToken{kTokenChar, 1, '|', 0};
}

// Callers must use the returned pointer, not the buffer: with nothing to strip it is `text` itself
// and the buffer is left empty. The buffer must not overlap `text`, since its first byte is
// cleared before the text is read.
const char* FilterTextCodes(const char* const text, std::size_t length, const std::uint32_t flags,
                            char* const buffer, const std::size_t bufferSize, int* const count) {
    if (count != nullptr) *count = 0;
    if (buffer != nullptr && bufferSize > 0) buffer[0] = '\0';
    if (text == nullptr || text[0] == '\0' || length == 0 || (flags & (kTextStripCodes | kTextStripLineBreaks)) == 0) {
        return text;
    }
    if (buffer == nullptr || bufferSize == 0) return "";
    const bool stripCodes = (flags & kTextStripCodes) != 0;
    const bool stripBreaks = (flags & kTextStripLineBreaks) != 0;
    std::size_t filled = 0;
    int removed = 0;
    const char* p = text;
    while (length > 0 && *p != '\0') {
        const TextToken token = ParseTextToken(p, length, flags);
        const auto size = static_cast<std::size_t>(token.length);
        bool copy = false;
        switch (token.kind) {
            case kTokenColor:
            case kTokenReset:
                if (stripCodes) {
                    ++removed;
                } else {
                    copy = true;
                }
                break;
            case kTokenNewline:
                if (stripBreaks) ++removed;
                break;
            case kTokenBar:
                ++removed;
                break;
            case kTokenChar:
                copy = true;
                break;
        }
        if (copy) {
            // Ends the whole walk at the first token that would leave no room for the terminator,
            // so no character or code is copied in part.
            if (filled + size >= bufferSize) break;
            std::memcpy(buffer + filled, p, size);
            filled += size;
        }
        p += size;
        // Clamped because the length is unsigned and would wrap round if a token were longer than
        // what is left.
        length -= size < length ? size : length;
    }
    buffer[filled] = '\0';
    if (count != nullptr) *count = removed;
    return buffer;
}

// Tells which colour is in force at the end of the text. Colours do not nest: one reset cancels
// whatever came before, so "|cFF00FF00ab" returns 1 and "|cFF00FF00ab|r" returns 0 with `color`
// untouched.
int GetTrailingColorCode(const char* const text, std::size_t length, std::uint32_t* const color) {
    if (text == nullptr) return 0;
    bool current = false;
    std::uint32_t value = 0;
    const char* p = text;
    while (length > 0 && *p != '\0') {
        const TextToken token = ParseTextToken(p, length, 0);
        if (token.kind == kTokenColor) {
            current = true;
            value = token.color;
        } else if (token.kind == kTokenReset) {
            current = false;
        }
        const auto size = static_cast<std::size_t>(token.length);
        p += size;
        length -= size < length ? size : length;
    }
    if (!current) return 0;
    if (color != nullptr) *color = value;
    return 1;
}

int FormatColorCode(char* const buffer, const std::size_t size, const std::uint32_t argb) {
    // Ten characters and the terminator need 11 bytes; a smaller buffer is not written to.
    if (buffer == nullptr || size <= kColorCodeLength) return 0;
    // Zero padding gives the eight digits the parser insists on. Alpha is written as given, though
    // parsing the code back yields FF for it.
    std::snprintf(buffer, size, "|c%02X%02X%02X%02X", argb >> 24 & 0xFFu, argb >> 16 & 0xFFu, argb >> 8 & 0xFFu,
                  argb & 0xFFu);
    return 1;
}

}  // namespace tessera::text
