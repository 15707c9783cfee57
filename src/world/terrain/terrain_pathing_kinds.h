#pragma once
// The kind tests of the terrain's pathing layer: which of the six pathing kinds the ground of a
// pathing cell refuses. The facts they read (camera bounds, the grid's edge, a shaping doodad, a
// cliff or ramp, the water, the tile) belong to the terrain cell the pathing cell lies in and to
// its nearest grid point, so each is worked out once for all six kinds, once for the sixteen
// pathing cells of a terrain cell when a whole cell is tested, and once for the cells around a
// grid point when a block of cells is.

#include <array>
#include <cstdint>
#include <vector>

namespace tessera {

class Terrain;
struct TerrainCell;

// Kind k refused: bit 1 << k (walking, flying, building, blight, floating, amphibious).
inline constexpr int kPathingKindCount = 6;

class PathingKindTests {
  public:
    explicit PathingKindTests(const Terrain& terrain) : terrain_(terrain) {}

    // The refused-kind bits of one pathing cell.
    std::uint8_t RefusedKinds(std::int32_t col, std::int32_t row) const;
    // The refused-kind bits of the sixteen pathing cells of terrain cell (cellCol, cellRow), row
    // by row from its lowest corner.
    std::array<std::uint8_t, 16> RefusedKindsInCell(std::int32_t cellCol, std::int32_t cellRow) const;
    // The same for every terrain cell of [col0, col1) x [row0, row1), row by row: each grid point's
    // facts are worked out once for the up to four cells around it.
    std::vector<std::array<std::uint8_t, 16>> RefusedKindsInCells(std::int32_t col0, std::int32_t row0,
                                                                  std::int32_t col1, std::int32_t row1) const;

  private:
    // What the terrain cell says.
    struct CellFacts {
        bool open = false;  // in the camera bounds and off the grid's edge
        bool shaped = false;
        int doodad = -1;  // the shaping doodad there, when shaped
        bool cliff = false;
        int waterCorners = 0;
    };
    // What the grid point nearest the pathing cell says.
    struct CornerFacts {
        const TerrainCell* corner = nullptr;
        int depthClass = 0;
        std::uint8_t tileAllows = 0;  // bit k: the tile allows kind k (k < 3)
    };

    CellFacts CellFactsAt(std::int32_t cellCol, std::int32_t cellRow) const;
    CornerFacts CornerFactsAt(std::int32_t col, std::int32_t row) const;
    std::uint8_t Refused(const CellFacts& cell, const CornerFacts& corner, std::int32_t col,
                         std::int32_t row) const;
    // The tile's answer, looked up in the tile table once for each tile of the list.
    std::uint8_t TileAllows(std::uint8_t tileIndex) const;

    const Terrain& terrain_;
    mutable std::array<std::int16_t, 256> tileAllows_ = MakeUnknownTiles();

    static constexpr std::array<std::int16_t, 256> MakeUnknownTiles() {
        std::array<std::int16_t, 256> tiles{};
        tiles.fill(-1);
        return tiles;
    }
};

}  // namespace tessera
