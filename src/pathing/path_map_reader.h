#pragma once
// Reads a path map into the cells of a path grid: a "Q5PM" file (magic, version, width, height,
// one flag byte per cell row by row) or, in its place, an uncompressed true-colour TGA image whose
// channels are the flags. Cells outside the grid are skipped; nothing is read past the bytes.

#include <cstddef>
#include <cstdint>

namespace tessera {

class PathGrid;

inline constexpr std::uint32_t kPathMapMagic = 0x4D503551u;  // "Q5PM" as stored, little-endian

// Cell bits set for the flag bytes of a "Q5PM" file.
inline constexpr std::uint32_t kPathMapByte02 = 0x13000000u;
inline constexpr std::uint32_t kPathMapByte04 = 0x05000000u;
inline constexpr std::uint32_t kPathMapByte08 = 0x09000000u;
inline constexpr std::uint32_t kPathMapByte20 = 0x20000000u;
// Cell bits set for the channels of a TGA path map.
inline constexpr std::uint32_t kPathMapRed = 0x03000000u;
inline constexpr std::uint32_t kPathMapGreen = 0x05000000u;
inline constexpr std::uint32_t kPathMapBlue = 0x09000000u;
inline constexpr std::uint32_t kPathMapAlpha = 0x20000000u;

enum class PathMapResult {
    kLoaded,
    kTooShort,    // not even a magic number
    kBadSize,     // the sizes in the header do not fit the bytes
    kNotAnImage,  // neither "Q5PM" nor a readable TGA image
};

// OR-s the path map's flags into the grid's cells.
PathMapResult ReadPathMapBytes(PathGrid& grid, const void* bytes, std::size_t size);
const char* PathMapResultText(PathMapResult result);

}  // namespace tessera
