// The terrain's height layers and surface grid (terrain_height_grids.h).

#include "world/terrain/terrain_height_grids.h"

#include <algorithm>

#include "base/game_constants.h"
#include "pathing/cell_index.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;
// The full-size layer and up to three halvings of it; BuildLayers limits its level count to match.
constexpr std::size_t kLayerCount = 4;

// Values lie row by row. There is no range check, so callers clamp the column and row first. Both
// factors are widened before the multiplication, which keeps a large grid from overflowing 32
// bits.
float& GridValue(HeightGrid& grid, const std::int32_t col, const std::int32_t row) {
    return grid.values[static_cast<std::size_t>(col) +
                       static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns)];
}

// Halves the grid's columns and rows, doubling its cell size; each value the mean of its 2 x 2
// block of the finer grid.
void HalveGrid(const HeightGrid& fine, HeightGrid& out) {
    // An odd last column or row is dropped: 5 columns become 2 and the fifth is never read. The
    // two grids must be different objects, because the fine grid's column count is still needed
    // for indexing after this line has set the new one.
    out.columns = fine.columns / 2;
    out.rows = fine.rows / 2;
    out.cellSizeX = fine.cellSizeX * 2.0f;
    out.cellSizeY = fine.cellSizeY * 2.0f;
    std::vector<float> values(static_cast<std::size_t>(out.columns) * static_cast<std::size_t>(out.rows));
    for (std::int32_t row = 0; row < out.rows; ++row) {
        for (std::int32_t col = 0; col < out.columns; ++col) {
            const auto at = [&fine](const std::int32_t c, const std::int32_t r) {
                return fine.values[static_cast<std::size_t>(c) +
                                   static_cast<std::size_t>(r) * static_cast<std::size_t>(fine.columns)];
            };
            // Heights of 0, 0, 0 and 160 become 40, so a lone peak loses three quarters of its
            // height with each halving.
            const float sum = at(2 * col, 2 * row) + at(2 * col + 1, 2 * row) + at(2 * col, 2 * row + 1) +
                              at(2 * col + 1, 2 * row + 1);
            values[static_cast<std::size_t>(col) +
                   static_cast<std::size_t>(row) * static_cast<std::size_t>(out.columns)] = sum * 0.25f;
        }
    }
    out.values = std::move(values);
}

// The height of every grid point (row by row, the grid's width + 1 to a row), worked out once:
// a ramp point's height reads the points around it, and each point is a corner of four squares
// and of sixteen pathing cells. Empty for a grid with no points.
std::vector<float> PointHeights(const Terrain& terrain, const int parts) {
    const TerrainGrid& grid = terrain.Grid();
    // Callers test for the empty result before they index into it.
    if (grid.Cells().empty()) return {};
    const std::size_t pointColumns = static_cast<std::size_t>(grid.Width()) + 1;
    // A grid of 32 x 32 squares has 33 x 33 points, hence the inclusive loops below and a row
    // stride of width + 1.
    std::vector<float> heights(pointColumns * static_cast<std::size_t>(grid.Height() + 1));
    for (std::int32_t row = 0; row <= grid.Height(); ++row) {
        for (std::int32_t col = 0; col <= grid.Width(); ++col) {
            heights[static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * pointColumns] =
                terrain.GetCellHeightParts(*grid.GetCellAt(col, row), parts);
        }
    }
    return heights;
}

}  // namespace

// Blends the four samples around a point, first along x and then along y. Positions are measured
// from the minimum corner of the bounds, so the grid must have been built over those same bounds.
// A grid without values gives 0.
float TerrainHeightGrids::Sample(const HeightGrid& grid, const WorldRect& bounds, const Vector3& point) {
    if (grid.columns <= 0 || grid.rows <= 0 || grid.values.empty()) return 0.0f;
    // One axis: the first sample and the fraction toward the next. Before the first centre and past
    // the last pair the nearest sample stands alone (the first edge would otherwise extrapolate).
    const auto axis = [](const float f, const std::int32_t count, std::int32_t& m, float& fraction) {
        m = CellTowardZero(f);
        fraction = f - static_cast<float>(m);
        // A position less than one cell before the first centre truncates to index 0 but has a
        // negative fraction. With 128 unit cells, 32 units from the edge gives 0.25 - 0.5 = -0.25,
        // and the first sample is used unblended. Written as a negation, the test catches NaN too.
        if (!(f >= 0.0f)) {
            m = 0;
            fraction = 0.0f;
        } else if (m > count - 2) {
            m = std::max(count - 2, 0);
            fraction = 0.0f;
        }
    };
    std::int32_t m = 0;
    std::int32_t r = 0;
    float fx = 0.0f;
    float fy = 0.0f;
    // Samples stand at cell centres, hence the half cell taken off. With 128 unit cells, 256 units
    // from the edge gives 2 - 0.5 = 1.5, halfway between samples 1 and 2, whose centres are at 192
    // and 320.
    axis((point.x - bounds.minX) / grid.cellSizeX - 0.5f, grid.columns, m, fx);
    axis((point.y - bounds.minY) / grid.cellSizeY - 0.5f, grid.rows, r, fy);
    // Matters for a grid one column wide, where both neighbours become sample 0 and no read leaves
    // the grid.
    const std::int32_t m1 = std::min(m + 1, grid.columns - 1);
    const std::int32_t r1 = std::min(r + 1, grid.rows - 1);
    const auto at = [&grid](const std::int32_t c, const std::int32_t rr) {
        return grid.values[static_cast<std::size_t>(c) +
                           static_cast<std::size_t>(rr) * static_cast<std::size_t>(grid.columns)];
    };
    const float low = at(m, r) + fx * (at(m1, r) - at(m, r));
    const float high = at(m, r1) + fx * (at(m1, r1) - at(m, r1));
    return low + fy * (high - low);
}

// Fills layer 0 with one mean height per terrain square, then derives each coarser layer from the
// one before it. These heights are taken with kHeightNoDeformation and the surface grid's with
// kHeightFull, so the two need not agree at the same place.
void TerrainHeightGrids::BuildLayers(const Terrain& terrain, const int levels) {
    const std::int32_t width = terrain.Grid().Width();
    const std::int32_t height = terrain.Grid().Height();
    layers_.resize(kLayerCount);
    // The reference stays valid because layers_ is not resized again below.
    HeightGrid& base = layers_[0];
    base.columns = width;
    base.rows = height;
    base.cellSizeX = kCell;
    base.cellSizeY = kCell;
    base.values.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f);
    const std::vector<float> points = PointHeights(terrain, kHeightNoDeformation);
    const std::size_t pointColumns = static_cast<std::size_t>(width) + 1;
    // Without points the base layer keeps the zeros assigned above.
    for (std::int32_t row = 0; row < height && !points.empty(); ++row) {
        for (std::int32_t col = 0; col < width; ++col) {
            float sum = 0.0f;
            // The low bit of the corner number steps one column and the high bit one row, so 0 to
            // 3 visit (0, 0), (1, 0), (0, 1) and (1, 1).
            for (int corner = 0; corner < 4; ++corner) {
                sum += points[static_cast<std::size_t>(col + (corner & 1)) +
                              static_cast<std::size_t>(row + (corner >> 1)) * pointColumns];
            }
            GridValue(base, col, row) = sum * 0.25f;
        }
    }
    // A count outside 1 to 3 means all three, so 0 and 7 both build 3.
    const int count = levels >= 1 && levels <= 3 ? levels : 3;
    // The order must ascend, as each step reads the layer just finished. A base 32 squares wide
    // gives 16, 8 and 4.
    for (int k = 1; k <= count; ++k) {
        HalveGrid(layers_[static_cast<std::size_t>(k - 1)], layers_[static_cast<std::size_t>(k)]);
    }
}

// Rebuilds the surface at one value per pathing cell, replacing whatever RaiseSurfaceArea and
// SpreadSurface did to the old one. Those two therefore have to run again after it.
void TerrainHeightGrids::BuildSurface(const Terrain& terrain) {
    const std::int32_t columns = terrain.Pathing().PathingWidth();
    const std::int32_t rows = terrain.Pathing().PathingHeight();
    surface_.columns = columns;
    surface_.rows = rows;
    surface_.cellSizeX = names::kPathCellSize;
    surface_.cellSizeY = names::kPathCellSize;
    surface_.values.assign(
        static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0.0f);
    const bool water = !terrain.Water().WaterTypes().empty();
    // Each grid point stands for a block of pathing cells, and its height is worked out once for
    // all of them.
    const TerrainGrid& grid = terrain.Grid();
    const std::size_t pointColumns = static_cast<std::size_t>(grid.Width()) + 1;
    // Not const, because the water pass raises these heights in place before they are copied out
    // to the pathing cells.
    std::vector<float> pointHeights = PointHeights(terrain, kHeightFull);
    for (std::int32_t row = 0; water && row <= grid.Height() && !pointHeights.empty(); ++row) {
        for (std::int32_t col = 0; col <= grid.Width(); ++col) {
            const TerrainCell& cell = *grid.GetCellAt(col, row);
            float& height =
                pointHeights[static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * pointColumns];
            // Water only ever raises a point: ground at 40 under water at 64 counts as 64, while
            // ground at 100 stays at 100.
            if (cell.Has(kCellWater))
                height = std::max(height, cell.WaterLevel() + terrain.Water().WaterHeightOffset(0));
        }
    }
    // Pathing rows sharing a grid point row are the same row of heights.
    for (std::int32_t row = 0; columns > 0 && row < rows; ++row) {
        // The loop's test for columns above 0 keeps this from taking an element's address in an
        // empty vector.
        float* const out =
            &surface_.values[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns)];
        // Row 0 has no row before it to copy. For the others, equal point rows mean equal values
        // in every column, which saves the lookups.
        if (row > 0 && TerrainPathing::PathingToCellCorner(0, row).row ==
                           TerrainPathing::PathingToCellCorner(0, row - 1).row) {
            std::copy_n(out - columns, columns, out);
            continue;
        }
        for (std::int32_t col = 0; col < columns; ++col) {
            const PathingCell corner = TerrainPathing::PathingToCellCorner(col, row);
            // Pathing cells whose corner falls off the grid get 0; the check must come before the
            // index, which would otherwise leave pointHeights.
            const bool inGrid = grid.GetCellAt(corner.col, corner.row) != nullptr;
            out[col] = inGrid ? pointHeights[static_cast<std::size_t>(corner.col) +
                                             static_cast<std::size_t>(corner.row) * pointColumns]
                              : 0.0f;
        }
    }
}

// Lifts the surface to the ground height plus an offset across a world rectangle, both edge cells
// included. It addresses the surface by pathing cell, so it must run after BuildSurface and before
// SpreadSurface has halved the grid.
void TerrainHeightGrids::RaiseSurfaceArea(const Terrain& terrain, const WorldRect& area, const float offset) {
    const PathingCell low = terrain.Pathing().WorldToCell({area.minX, area.minY, 0.0f});
    const PathingCell high = terrain.Pathing().WorldToCell({area.maxX, area.maxY, 0.0f});
    // The part of the rectangle outside the surface is cut off, and an empty surface gives no rows
    // at all.
    for (std::int32_t row = std::max(low.row, 0); row <= std::min(high.row, surface_.rows - 1); ++row) {
        for (std::int32_t col = std::max(low.col, 0); col <= std::min(high.col, surface_.columns - 1);
             ++col) {
            const PathingCell corner = TerrainPathing::PathingToCellCorner(col, row);
            const TerrainCell* const cell = terrain.Grid().GetCellAt(corner.col, corner.row);
            if (cell == nullptr) continue;
            float& value = GridValue(surface_, col, row);
            // The offset is added to the ground and not to the stored value, so overlapping areas
            // do not pile up. Ground at 100 with offset 50 lifts a stored 120 to 150 and leaves a
            // stored 200 alone.
            value = std::max(value, terrain.GetCellHeightParts(*cell, kHeightFull) + offset);
        }
    }
}

// Gives each cell the highest value in the square of cells within the radius, then coarsens the
// grid. The square is covered by a pass along rows and one along columns, which reads 2 x (2r + 1)
// values per cell in place of (2r + 1) squared.
void TerrainHeightGrids::SpreadSurface() {
    // A negative radius counts as 0, which leaves the values as they are.
    const std::int32_t radius =
        std::max(GetGameConstInt(names::kTerrainSection, names::kSurfaceSpreadRadiusKey), 0);
    HeightGrid& grid = surface_;
    if (grid.values.empty()) return;
    // The row pass writes here so that it reads only untouched values. With radius 1, the row 0 0
    // 9 0 0 becomes 0 9 9 9 0; done in place, the 9 would be picked up again and carried on to the
    // end.
    std::vector<float> scratch(grid.values.size());
    for (std::int32_t row = 0; row < grid.rows; ++row) {
        for (std::int32_t col = 0; col < grid.columns; ++col) {
            float best = GridValue(grid, col, row);
            for (std::int32_t c = std::max(col - radius, 0); c <= std::min(col + radius, grid.columns - 1);
                 ++c) {
                best = std::max(best, GridValue(grid, c, row));
            }
            scratch[static_cast<std::size_t>(col) +
                    static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns)] = best;
        }
    }
    for (std::int32_t row = 0; row < grid.rows; ++row) {
        for (std::int32_t col = 0; col < grid.columns; ++col) {
            // The column pass reads only the scratch copy, so it can write straight back into the
            // grid.
            float best = scratch[static_cast<std::size_t>(col) +
                                 static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns)];
            for (std::int32_t r = std::max(row - radius, 0); r <= std::min(row + radius, grid.rows - 1);
                 ++r) {
                best = std::max(
                    best, scratch[static_cast<std::size_t>(col) +
                                  static_cast<std::size_t>(r) * static_cast<std::size_t>(grid.columns)]);
            }
            GridValue(grid, col, row) = best;
        }
    }
    const std::int32_t halvings = GetGameConstInt(names::kTerrainSection, names::kSurfaceHalvingsKey);
    // Stops early once either side is below 2: a 5 x 2 grid becomes 2 x 1 and is halved no
    // further. A count of 0 or less skips this.
    for (std::int32_t i = 0; i < halvings && grid.columns >= 2 && grid.rows >= 2; ++i) {
        HeightGrid coarse;
        // A separate grid is needed because HalveGrid cannot write over the one it reads.
        HalveGrid(grid, coarse);
        grid = std::move(coarse);
    }
}

std::uint64_t TerrainHeightGrids::MemoryBytes() const {
    // Counts capacity and not size, since that is the storage the vector actually holds.
    std::uint64_t bytes = surface_.values.capacity() * sizeof(float) + sizeof(HeightGrid);
    for (const HeightGrid& grid : layers_) bytes += sizeof(HeightGrid) + grid.values.capacity() * sizeof(float);
    return bytes;
}

}  // namespace tessera
