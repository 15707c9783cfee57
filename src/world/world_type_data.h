#pragma once
// The few object-type data values the map files and placed objects read, in one place. Reads
// never fail: without the table, row or field they give the default.

#include <cstdint>

namespace tessera {

// The first character of the first tile row's code: the tileset of a new map. 0 without tiles.
std::uint8_t GetDefaultTilesetLetter();

}  // namespace tessera
