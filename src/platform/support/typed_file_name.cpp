/*
 * Turns a name typed by a user into one usable as a single file name, or into an empty text when
 * it is refused. The name is trimmed and cut to the limit first, then checked, so only the part
 * that is kept can cause a refusal.
 */
#include "platform/support/typed_file_name.h"

#include <cstring>

#include "platform/support/utf8.h"

namespace tessera::platform::support {
namespace {

bool IsRefusedChar(const unsigned char c) {
    // The control character test comes first and also catches 0, which strchr would otherwise find
    // as the terminator of its list.
    return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The bytes of the longest run of whole characters from the start within the limit.
std::size_t PrefixBytes(const std::string& text, const std::size_t limit, const NameLength unit) {
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < text.size()) {
        const std::size_t next = NextCharacterStart(text, at);
        // In bytes, next is the length with this character included. "abc" and a two-byte letter
        // under limit 4 give 3 in bytes, but 5 when counting characters.
        const std::size_t used = unit == NameLength::kCharacters ? characters + 1 : next;
        if (used > limit) break;
        at = next;
        ++characters;
    }
    return at;
}

}  // namespace

std::string CleanTypedFileName(const std::string& typed, const std::size_t limit, const NameLength unit) {
    const std::string trimmed = Trimmed(typed);
    // Trimmed again because the cut can end on a space: "ab cd" with limit 3 becomes "ab ", then
    // "ab".
    const std::string name = Trimmed(trimmed.substr(0, PrefixBytes(trimmed, limit, unit)));
    if (name.empty() || name.front() == '.' || name.find("..") != std::string::npos) return {};
    for (const char c : name) {
        if (IsRefusedChar(static_cast<unsigned char>(c))) return {};
    }
    return name;
}

}  // namespace tessera::platform::support
