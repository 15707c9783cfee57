#pragma once
// One grid point of the terrain and the decoding of its packed fields.
//
// The height word keeps the raw ground height (bits 0-13) and the point's world indices (y in
// bits 14-22, x in bits 23-31); the water word the point's own number in the grid (bits 0-17) and
// the raw water level (bits 18-31). Heights and water levels share one code: 14-bit values in
// quarter units around kResetRawHeight. Decoding works on float bits, as the grid is read far
// more often than it is written.

#include <bit>
#include <cstdint>

#include "base/vector3.h"
#include "world/world_names.h"

namespace tessera {

// Flags of a grid point. The low byte is kept in the terrain file (0x02, 0x04, 0x10, 0x40, 0x80);
// the others are worked out again after a load.
enum TerrainCellFlag : std::uint16_t {
    kCellSkipTileBrush = 0x0001,
    kCellRamp = 0x0002,
    kCellBlight = 0x0004,
    // The cell square is covered by a terrain-shaping doodad, whose own pathing decides.
    kCellShaped = 0x0008,
    kCellWater = 0x0010,
    kCellBoundary = 0x0040,
    kCellOutsideInset = 0x0080,
    // Cached answers outside the editor: blight may lie here, and whether that is known.
    kCellBlightable = 0x0100,
    kCellBlightKnown = 0x0200,
    kCellRampTop = 0x0400,
    kCellRampTopKnown = 0x0800,
    kCellPassMark = 0x8000,
};

inline constexpr std::uint32_t kRawHeightMask = 0x3FFF;
inline constexpr std::uint32_t kCellNumberMask = 0x3FFFF;
// Tile index 15 and cliff index 15 mean none.
inline constexpr std::uint8_t kNoTile = 15;
inline constexpr std::uint8_t kNoCliff = 15;

// Height of a raw 14-bit value: (raw | 0x22C000) << 9 read as a float is 4096 + raw / 4.
inline float DecodeHeight(const std::uint32_t raw) {
    return std::bit_cast<float>(((raw & kRawHeightMask) | 0x22C000u) << 9) - world_names::kHeightBias;
}

// The raw value of a height, truncated toward zero and kept inside the 14 bits (a height outside
// the range gets the nearest end instead of wrapping).
std::uint32_t EncodeHeight(float height);

// World coordinate of a 9-bit grid index: the index in bits 14-22 of 0x47800000 gives
// 65536 + 128 x index.
inline float IndexToWorld(const std::uint32_t index) {
    return std::bit_cast<float>(0x47800000u | ((index & 0x1FF) << 14)) - 98304.0f;
}
// The index of a world coordinate, truncated; kept to 0..511.
std::uint32_t WorldToIndex(float world);

struct TerrainCell {
    std::uint32_t heightWord = 0x80402000u;
    std::uint32_t waterWord = 0x80000000u;
    // Bits 0-3 tile index; bits 4-7 the ground tile under a cliff (14 not worked out, 15 none).
    std::uint8_t tile = 0xEF;
    // Bits 0-4 tile variation; bits 5-7 cliff variation.
    std::uint8_t variation = 0;
    // Bits 0-3 cliff level; bits 4-7 cliff type index.
    std::uint8_t layer = 0xF0;
    // Scratch mark of the recursive terrain tools; a cell replacement keeps it.
    std::uint8_t depth = 0;
    std::uint16_t flags = 0;
    Vector3 normal{0.0f, 0.0f, 1.0f};

    std::uint32_t RawHeight() const { return heightWord & kRawHeightMask; }
    void SetRawHeight(const std::uint32_t raw) {
        heightWord = (heightWord & ~kRawHeightMask) | (raw & kRawHeightMask);
    }
    float Height() const { return DecodeHeight(heightWord); }
    std::uint32_t XIndex() const { return heightWord >> 23; }
    std::uint32_t YIndex() const { return (heightWord >> 14) & 0x1FF; }
    void SetIndices(const std::uint32_t x, const std::uint32_t y) {
        heightWord = (heightWord & kRawHeightMask) | ((x & 0x1FF) << 23) | ((y & 0x1FF) << 14);
    }
    float WorldX() const { return IndexToWorld(XIndex()); }
    float WorldY() const { return IndexToWorld(YIndex()); }

    std::uint32_t Number() const { return waterWord & kCellNumberMask; }
    void SetNumber(const std::uint32_t n) {
        waterWord = (waterWord & ~kCellNumberMask) | (n & kCellNumberMask);
    }
    std::uint32_t RawWater() const { return waterWord >> 18; }
    void SetRawWater(const std::uint32_t raw) {
        waterWord = (waterWord & kCellNumberMask) | ((raw & kRawHeightMask) << 18);
    }
    float WaterLevel() const { return DecodeHeight(RawWater()); }

    std::uint8_t TileIndex() const { return tile & 0x0F; }
    void SetTileIndex(const std::uint8_t index) {
        tile = static_cast<std::uint8_t>((tile & 0xF0) | (index & 0x0F));
    }
    std::uint8_t Level() const { return layer & 0x0F; }
    void SetLevel(const std::uint8_t level) {
        layer = static_cast<std::uint8_t>((layer & 0xF0) | (level & 0x0F));
    }
    std::uint8_t CliffIndex() const { return layer >> 4; }
    void SetCliffIndex(const int type) {
        layer = static_cast<std::uint8_t>((layer & 0x0F) | ((type & 0x0F) << 4));
    }
    // The cliff piece's model variation, the top three bits of the variation byte.
    void SetCliffVariation(const std::uint8_t cliffVariation) {
        variation = static_cast<std::uint8_t>((variation & 0x1F) | (cliffVariation << 5));
    }
    std::uint8_t TileVariation() const { return variation & 0x1F; }

    bool Has(const std::uint16_t flag) const { return (flags & flag) != 0; }
    void SetFlag(const std::uint16_t flag, const bool on) {
        flags = static_cast<std::uint16_t>(on ? flags | flag : flags & ~flag);
    }

    // The same record: every field but the scratch mark, which a replacement keeps.
    bool SameRecord(const TerrainCell& other) const {
        return heightWord == other.heightWord && waterWord == other.waterWord && tile == other.tile &&
               variation == other.variation && layer == other.layer && flags == other.flags &&
               normal == other.normal;
    }
};

}  // namespace tessera
