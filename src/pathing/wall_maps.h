#pragma once
// Seeded maps of random walls for the path search's tests and benchmark: straight walls of 3 to
// 24 cells, across or down, dropped until the given share of the cells is closed. The numbers
// come from a small generator of our own, so a seed gives the same map with every library.

#include <cstdint>

#include "pathing/path_grid.h"

namespace tessera {

class WallMapRandom {
  public:
    explicit WallMapRandom(std::uint64_t seed) : state_(seed * 2862933555777941757ull + 3037000493ull) {}
    std::uint32_t Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    // Uniform enough in [0, n) for maps.
    std::int32_t Below(std::int32_t n) {
        return static_cast<std::int32_t>(Next() % static_cast<std::uint32_t>(n));
    }

  private:
    std::uint64_t state_;
};

// Resizes the grid and closes cells with `flag` (a path flag byte) in random walls until at least
// `percent` of them are closed.
inline void MakeWallMap(PathGrid& grid, std::int32_t width, std::int32_t height, std::uint64_t seed,
                        int percent, std::uint8_t flag = 0x02) {
    grid.Resize(width, height, 0);
    WallMapRandom random(seed);
    const std::int64_t goal = std::int64_t{width} * height * percent / 100;
    std::int64_t closed = 0;
    const std::uint32_t bits = std::uint32_t{flag} << 24;
    while (closed < goal) {
        const bool across = random.Below(2) == 0;
        std::int32_t col = random.Below(width);
        std::int32_t row = random.Below(height);
        const std::int32_t length = 3 + random.Below(22);
        for (std::int32_t i = 0; i < length && closed < goal; ++i) {
            std::uint32_t* const word = grid.CellWord(col, row);
            if (word == nullptr) break;
            if ((*word & bits) == 0) ++closed;
            *word |= bits;
            (across ? col : row) += 1;
        }
    }
    grid.RebuildRegions(nullptr, 0);
}

// A map of `tiles` copies of one wall map (`width` x `tileHeight`, as MakeWallMap makes it from the
// seed), one above the next, each parted from the next by a closed row: bodies in one tile never
// meet those of another, so a crowd of k tiles stands and walks k times as densely as one of a tile
// alone would, nowhere more densely. Tile t begins at row t * (tileHeight + 1).
inline void MakeTiledWallMap(PathGrid& grid, std::int32_t width, std::int32_t tileHeight, std::int32_t tiles,
                             std::uint64_t seed, int percent, std::uint8_t flag = 0x02) {
    PathGrid tile;
    MakeWallMap(tile, width, tileHeight, seed, percent, flag);
    const std::int32_t pitch = tileHeight + 1;
    grid.Resize(width, tiles * pitch - 1, 0);
    const std::uint32_t bits = std::uint32_t{flag} << 24;
    for (std::int32_t t = 0; t < tiles; ++t) {
        for (std::int32_t row = 0; row < tileHeight; ++row) {
            for (std::int32_t col = 0; col < width; ++col)
                *grid.CellWord(col, t * pitch + row) = tile.CellWordAt(col, row);
        }
        if (t + 1 == tiles) break;
        for (std::int32_t col = 0; col < width; ++col) *grid.CellWord(col, t * pitch + tileHeight) |= bits;
    }
    grid.RebuildRegions(nullptr, 0);
}

}  // namespace tessera
