#pragma once
// UTF-8 text, the one reader and writer of it: characters one at a time for the readers of texts
// that come from outside (typed text, data files), where every sequence is checked and a broken
// one counts as one bad byte; character steps for carets, counts and cuts, where a character is a
// lead byte and the continuation bytes after it; and the encoder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessera::platform::support {

inline constexpr std::int32_t kBadUtf8Character = -1;

// The character at `text` within `available` bytes: its code and its length in bytes. Overlong
// forms, surrogates, codes above U+10FFFF and cut sequences give kBadUtf8Character with length 1;
// nothing available gives length 0.
int DecodeUtf8Character(const char* text, std::size_t available, std::int32_t* code);

// The whole text as code points; each byte that starts no valid sequence becomes `replacement`.
std::u32string DecodeUtf8Text(std::string_view text, char32_t replacement = U'\uFFFD');

// Appends the code's UTF-8 form; a code that is no character (a surrogate, above U+10FFFF)
// appends nothing.
void AppendUtf8(std::string& out, std::uint32_t code);

inline bool IsContinuationByte(const char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// The byte after the character starting at `at` (the size at the end).
inline std::size_t NextCharacterStart(const std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuationByte(text[at])) ++at;
    return at;
}

// The start of the character before `at` (0 at the start).
inline std::size_t PreviousCharacterStart(const std::string_view text, std::size_t at) {
    if (at > text.size()) at = text.size();
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuationByte(text[at])) --at;
    return at;
}

// The bytes of the first `count` characters.
inline std::size_t Utf8PrefixBytes(const std::string_view text, std::size_t count) {
    std::size_t at = 0;
    while (count > 0 && at < text.size()) {
        at = NextCharacterStart(text, at);
        --count;
    }
    return at;
}

// The longest prefix of at most `bytes` bytes that ends on a character's boundary.
inline std::size_t Utf8BoundaryAtOrBefore(const std::string_view text, std::size_t bytes) {
    if (bytes >= text.size()) return text.size();
    while (bytes > 0 && IsContinuationByte(text[bytes])) --bytes;
    return bytes;
}

inline std::size_t CountCharacters(const std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        if (!IsContinuationByte(byte)) ++count;
    }
    return count;
}

}  // namespace tessera::platform::support
