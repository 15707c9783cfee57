/*
 * Turns free names into identifiers and tests finished ones, both resting on the same character
 * rule.
 */
#include "editor/document/identifier_names.h"

#include <algorithm>

namespace tessera {

bool IsIdentifierChar(const char character, const bool allowSpace) {
    const auto c = static_cast<unsigned char>(character);
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    return c == '_' || c == '\0' || (allowSpace && c == ' ');
}

// The cut comes before the trim, so a space that the cut leaves at the end goes too: "North Gate"
// with size 7 becomes "North " and then "North", while size 11 gives "North_Gate".
std::string ToIdentifier(const std::string_view name, const std::size_t size) {
    if (size == 0) return {};
    std::string identifier(name.substr(0, std::min(name.size(), size - 1)));
    // The copy ends at a zero byte, as a text does.
    identifier.resize(std::min(identifier.size(), identifier.find('\0')));
    while (!identifier.empty() && identifier.back() == ' ') identifier.pop_back();
    for (char& c : identifier) {
        if (!IsIdentifierChar(c, false)) c = '_';
    }
    return identifier;
}

bool IsValidIdentifier(const std::string_view text, const bool allowSpace) {
    if (text.empty() || text.back() == '_') return false;
    if (text.front() >= '0' && text.front() <= '9') return false;
    for (const char c : text) {
        // IsIdentifierChar accepts the zero byte, so it is refused here by itself.
        if (c == '\0' || !IsIdentifierChar(c, allowSpace)) return false;
    }
    return true;
}

}  // namespace tessera
