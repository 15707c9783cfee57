#pragma once
// The characters of a typed UTF-8 text, as the window layer sends them one message each: whole
// code points, with broken bytes left out.

#include <cstdint>
#include <vector>

namespace tessera::platform::app {

std::vector<std::uint32_t> TypedCharacters(const char* text);

}  // namespace tessera::platform::app
