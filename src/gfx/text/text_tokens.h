#pragma once
// The markup of displayed text. Every text is UTF-8 (read by support::DecodeUtf8Character) and
// zero-terminated; a reader is also given a byte count and never looks past either end, except
// that a '|' at the last counted byte may peek at the byte after it (the terminator at worst).
//
// Codes: "|cAARRGGBB" a colour (the alpha digits are read and not used), "|r" back to the
// block's colour, "|n" or a line feed a line break, "||" one '|'.

#include <cstddef>
#include <cstdint>

namespace tessera::text {

enum TextTokenKind : int {
    kTokenColor = 0,
    kTokenReset = 1,
    kTokenNewline = 2,
    kTokenBar = 3,
    kTokenChar = 4,
};

// Flags of the layout that change how the markup reads.
inline constexpr std::uint32_t kTextColorCodesPlain = 0x800;
inline constexpr std::uint32_t kTextNewlineCodePlain = 0x1000;
// Flags of the filter run before layout.
inline constexpr std::uint32_t kTextStripCodes = 0x200;
inline constexpr std::uint32_t kTextStripLineBreaks = 0x400;

inline constexpr std::int32_t kInvalidCharacter = -1;

struct TextToken {
    TextTokenKind kind = kTokenChar;
    // Bytes the token takes (at least 1 for a non-empty text).
    int length = 0;
    // The character of kTokenChar and kTokenBar; kInvalidCharacter for a broken sequence.
    std::int32_t code = 0;
    // kTokenColor: 0xFF000000 | RRGGBB.
    std::uint32_t color = 0;
};

// The token at `text` that begins with '|', '\n' or a byte of a multi-byte character.
TextToken ParseMarkedTextToken(const char* text, std::size_t available, std::uint32_t flags);

// The token at `text` within `available` bytes (available >= 1 and text[0] != 0). Layout reads
// every character several times: a plain ASCII one is its own token without further tests.
inline TextToken ParseTextToken(const char* const text, const std::size_t available,
                                const std::uint32_t flags) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80 && lead != '|' && lead != '\n') return TextToken{kTokenChar, 1, lead, 0};
    return ParseMarkedTextToken(text, available, flags);
}

// Removes codes before layout (kTextStripCodes: colour codes, resets, line breaks and doubled
// bars; kTextStripLineBreaks: line breaks and doubled bars). Without either flag, or for an empty
// text, gives `text` itself. Otherwise the result is `buffer`, holding what fitted of the kept
// tokens; `count` (may be null) receives the number of codes removed.
const char* FilterTextCodes(const char* text, std::size_t length, std::uint32_t flags, char* buffer,
                            std::size_t bufferSize, int* count);

// The colour current at the end of the text (a colour code not reset afterwards): 1 and the colour
// written, else 0.
int GetTrailingColorCode(const char* text, std::size_t length, std::uint32_t* color);

// Writes "|cAARRGGBB" and its terminator: 1; 0 without writing for a null buffer or a size of 10
// or less.
int FormatColorCode(char* buffer, std::size_t size, std::uint32_t argb);

// strlen bounded by `limit`.
std::size_t BoundedLength(const char* text, std::size_t limit);

}  // namespace tessera::text
