#pragma once
// The characters of a piece of typed text as the window layer hands it over (UTF-8): one code
// point per character, so that a character outside ASCII reaches a text field whole. A broken or
// overlong sequence, a surrogate or a code past U+10FFFF gives no character; the text after it
// is still read.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessera::platform::app {

std::vector<std::uint32_t> TypedCharacters(std::string_view text);

}  // namespace tessera::platform::app
