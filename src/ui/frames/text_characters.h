#pragma once
// Character steps over UTF-8 text, for carets and character counts: a character is a lead byte
// and the continuation bytes after it, so a broken sequence still moves one byte at a time.

#include <cstddef>
#include <string>

namespace tessera {

inline bool IsContinuationByte(const char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// The byte after the character starting at `at` (the size at the end).
inline std::size_t NextCharacterStart(const std::string& text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuationByte(text[at])) ++at;
    return at;
}

// The start of the character before `at` (0 at the start).
inline std::size_t PreviousCharacterStart(const std::string& text, std::size_t at) {
    if (at > text.size()) at = text.size();
    if (at == 0) return 0;
    --at;
    while (at > 0 && IsContinuationByte(text[at])) --at;
    return at;
}

// The bytes of the first `count` characters.
inline std::size_t Utf8PrefixBytes(const std::string& text, std::size_t count) {
    std::size_t at = 0;
    while (count > 0 && at < text.size()) {
        at = NextCharacterStart(text, at);
        --count;
    }
    return at;
}

inline std::size_t CountCharacters(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text) {
        if (!IsContinuationByte(byte)) ++count;
    }
    return count;
}

}  // namespace tessera
