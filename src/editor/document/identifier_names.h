#pragma once
// The identifier form of a name, which the map script and the trigger variables use: the document
// names its regions, cameras and sounds by it, and the triggers their own variables.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessera {

// Identifier rules: letters, digits and '_' (and ' ' with allowSpace); the text's end counts as
// one too. Bytes from 128 up never do.
bool IsIdentifierChar(char character, bool allowSpace);
// The name cut to size - 1 characters, its trailing spaces removed, every other character that is
// no identifier character made '_'.
std::string ToIdentifier(std::string_view name, std::size_t size);
// Not empty, not ending with '_', not starting with a digit, and only identifier characters.
bool IsValidIdentifier(std::string_view text, bool allowSpace);

}  // namespace tessera
