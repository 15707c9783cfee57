/*
 * Decodes a text one UTF-8 sequence at a time and collects the good code points; null gives an
 * empty list.
 */
#include "platform/app/typed_text.h"

#include <cstring>

#include "platform/support/utf8.h"

namespace tessera::platform::app {

std::vector<std::uint32_t> TypedCharacters(const char* const text) {
    std::vector<std::uint32_t> characters;
    if (text == nullptr) return characters;
    const std::size_t size = std::strlen(text);
    std::size_t at = 0;
    while (at < size) {
        std::int32_t code = support::kBadUtf8Character;
        const int length = support::DecodeUtf8Character(text + at, size - at, &code);
        if (length <= 0) break;
        // Moves on by the reported length for a broken sequence too, so the characters after it
        // are kept.
        at += static_cast<std::size_t>(length);
        if (code != support::kBadUtf8Character) characters.push_back(static_cast<std::uint32_t>(code));
    }
    return characters;
}

}  // namespace tessera::platform::app
