// The brushes' 3 x 3 neighbourhood of a grid point, at the grid's corners.

#include <gtest/gtest.h>

#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"

namespace tessera {
namespace {

// A grid of 32 cells has 33 points on a side, numbered 0 to 32, so point (32, 32) exists and its
// neighbours at 33 do not. The centre itself may be off the grid: from (-1, 0) the points (0, 0)
// and (0, 1) are still found, in slots 7 and 8.
TEST(TerrainNeighbourCellsTest, PointsOffTheGridAreNullAtEveryCorner) {
    Terrain terrain;
    Terrain::GridParams params;
    params.width = 32;
    params.height = 32;
    terrain.SetUpGrid(params);
    const TerrainGrid& grid = terrain.Grid();
    // Column-major from (col - 1, row - 1): slot = 3 x column offset + row offset.
    struct Case {
        int col;
        int row;
        bool present[9];
    } cases[] = {
        {0, 0, {false, false, false, false, true, true, false, true, true}},
        {32, 32, {true, true, false, true, true, false, false, false, false}},
        {-1, 0, {false, false, false, false, false, false, false, true, true}},
        {5, 5, {true, true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        const TerrainCell* cells[9] = {};
        grid.GetNeighbourCells(c.col, c.row, cells);
        for (int slot = 0; slot < 9; ++slot) {
            EXPECT_EQ(cells[slot] != nullptr, c.present[slot]) << c.col << "," << c.row << " slot " << slot;
            if (cells[slot] == nullptr) continue;
            // Undoes the slot order: slot 5 is column offset 1 and row offset 2, which for centre
            // (0, 0) is point (0, 1).
            const int col = c.col + slot / 3 - 1;
            const int row = c.row + slot % 3 - 1;
            EXPECT_EQ(cells[slot], grid.GetCellAt(col, row)) << c.col << "," << c.row << " slot " << slot;
        }
    }
}

}  // namespace
}  // namespace tessera
