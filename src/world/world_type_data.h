#pragma once
// The few object-type data values the map files and placed objects read, in one place. Reads
// never fail: without the table, row or field they give the default.

#include <cstddef>
#include <cstdint>

namespace tessera {

// The first character of the first tile row's code: the tileset of a new map. 0 without tiles.
std::uint8_t GetDefaultTilesetLetter();
// Placed units' default resource amount: integer field 8 of the resource ability's data.
std::uint32_t GetDefaultResourceAmount();
// The shadow image and its size for a shadow name on a tileset; false when there is none.
bool GetShadowImage(const char* name, char tilesetLetter, char* image, std::size_t imageSize, float& size);

}  // namespace tessera
