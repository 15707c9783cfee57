/*
 * Computes bytes whose set bits name the pathing kinds that the ground refuses at a pathing cell,
 * four by four of which make up one terrain cell. The inputs are split in two: facts of the whole
 * terrain cell, and facts of the nearest grid point, and Refused combines them into the byte.
 * Single queries gather both for one pathing cell, while block queries gather each grid point once
 * and share it between neighbouring cells. The answers per tile index are cached in tileAllows_,
 * the only member written here.
 */
#include "world/terrain/terrain_pathing_kinds.h"

#include "objectdata/tile_data_tables.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_pathing.h"

namespace tessera {
namespace {

// The tile table field whose zero refuses kinds 0, 1 and 2.
constexpr int kKindTileField[3] = {5, 6, 3};

// One set bit for each kind below kPathingKindCount, the answer where everything is refused.
constexpr std::uint8_t kAllKinds = (1u << kPathingKindCount) - 1;
constexpr std::uint8_t Bit(const int kind) {
    return static_cast<std::uint8_t>(1u << kind);
}

}  // namespace

// Returns early with the remaining facts at their defaults, so Refused must test open first, then
// shaped, before it reads cliff or waterCorners.
PathingKindTests::CellFacts PathingKindTests::CellFactsAt(const std::int32_t cellCol,
                                                          const std::int32_t cellRow) const {
    CellFacts facts;
    const TerrainCell* const first = terrain_.Grid().GetCellAt(cellCol, cellRow);
    // The null test has to come first, because the flag tests after it dereference the cell.
    if (first == nullptr || !terrain_.CameraBounds().IsCellInCameraBounds(cellCol, cellRow, true) ||
        first->Has(kCellBoundary) || first->Has(kCellOutsideInset))
        return facts;
    facts.open = true;
    // Under a terrain-shaping doodad its shape alone decides.
    if (first->Has(kCellShaped)) {
        facts.shaped = true;
        facts.doodad = terrain_.Shaping().FindAt(cellCol, cellRow);
        return facts;
    }
    // A ramp square is a cliff only when it makes no ramp.
    facts.cliff = terrain_.Ramps().IsRampSquare(cellCol, cellRow)
                      ? !terrain_.Ramps().IsRampSquareValid(cellCol, cellRow)
                      : terrain_.IsCliffQuad(cellCol, cellRow);
    facts.waterCorners = terrain_.Water().CountWaterCorners(cellCol, cellRow, 0);
    return facts;
}

PathingKindTests::CornerFacts PathingKindTests::CornerFactsAt(const std::int32_t col,
                                                              const std::int32_t row) const {
    CornerFacts facts;
    facts.corner = terrain_.Grid().GetCellAt(col, row);
    // Without a grid point there is no tile to look up; Refused answers kAllKinds for a null
    // corner.
    if (facts.corner == nullptr) return facts;
    facts.depthClass = terrain_.Water().GetWaterDepthClass(col, row);
    facts.tileAllows = TileAllows(facts.corner->TileIndex());
    return facts;
}

// Bits 0 to 2 are set for the kinds the tile permits, the reverse sense of the refused byte. If
// fields 5 and 3 are nonzero and field 6 is zero, the result is 1 + 4 = 5.
std::uint8_t PathingKindTests::TileAllows(const std::uint8_t tileIndex) const {
    // A negative entry means not yet looked up. The entry is wider than the byte it holds, so a
    // cached 0, which permits nothing, stays distinct from that.
    std::int16_t& known = tileAllows_[tileIndex];
    if (known >= 0) return static_cast<std::uint8_t>(known);
    std::uint8_t allows = 0;
    // An index past the tile list keeps 0 and so refuses all three kinds.
    if (tileIndex < terrain_.TileList().Tiles().size()) {
        const TypeCode code = terrain_.TileList().Tiles()[tileIndex].code;
        for (int kind = 0; kind < 3; ++kind) {
            // Code 0 permits all three kinds without the table; any other code permits none while
            // there is no table.
            if (code == 0 || (terrain_.TileTable() != nullptr &&
                              terrain_.TileTable()->GetIntField(code, kKindTileField[kind]) != 0))
                allows |= Bit(kind);
        }
    }
    known = allows;
    return allows;
}

// Tests run from the most decisive to the least: missing grid point, closed cell, shaping doodad,
// then tile, water and cliff. For example, an open cell without cliff, with three water corners,
// depth class 1, a tile value of 7 and no blight refuses kinds 2, 3 and 4: 4 + 8 + 16 = 28.
std::uint8_t PathingKindTests::Refused(const CellFacts& cell, const CornerFacts& corner,
                                       const std::int32_t col, const std::int32_t row) const {
    // Blight is the nearest grid point's alone.
    std::uint8_t refused = corner.corner != nullptr && !corner.corner->Has(kCellBlight) ? 0 : Bit(3);
    if (corner.corner == nullptr) return kAllKinds;
    // A closed cell refuses every other kind, but bit 3 keeps the answer blight gave.
    if (!cell.open) return refused | (kAllKinds & ~Bit(3));
    if (cell.shaped) {
        // Kind 3 is left out because blight has already settled it. A negative doodad index,
        // meaning none to ask, refuses none of the listed kinds.
        for (const int kind : {0, 1, 2, 4, 5}) {
            const bool allows = cell.doodad < 0 || terrain_.Shaping().PathingAllows(
                                                       col, row, static_cast<std::size_t>(cell.doodad), kind);
            if (!allows) refused |= Bit(kind);
        }
        return refused;
    }
    const std::uint8_t tile = corner.tileAllows;
    // Only depth class 2 refuses kind 0, whereas any nonzero class refuses kind 2, so class 1
    // separates the two.
    if (corner.depthClass == 2 || cell.cliff || (tile & Bit(0)) == 0) refused |= Bit(0);
    if ((tile & Bit(1)) == 0) refused |= Bit(1);
    if (corner.depthClass != 0 || cell.cliff || (tile & Bit(2)) == 0) refused |= Bit(2);
    if (cell.waterCorners < 4) refused |= Bit(4);
    // Four water corners lift this refusal even on a cliff.
    if (cell.cliff && cell.waterCorners < 4) refused |= Bit(5);
    return refused;
}

std::uint8_t PathingKindTests::RefusedKinds(const std::int32_t col, const std::int32_t row) const {
    const PathingCell cell = TerrainPathing::PathingToCell(col, row);
    const PathingCell corner = TerrainPathing::PathingToCellCorner(col, row);
    return Refused(CellFactsAt(cell.col, cell.row), CornerFactsAt(corner.col, corner.row), col, row);
}

// A block of one cell is never empty, so front() has an element to return.
std::array<std::uint8_t, 16> PathingKindTests::RefusedKindsInCell(const std::int32_t cellCol,
                                                                  const std::int32_t cellRow) const {
    return RefusedKindsInCells(cellCol, cellRow, cellCol + 1, cellRow + 1).front();
}

// The ranges exclude col1 and row1. Results run row by row, one array per terrain cell, and an
// empty or reversed range gives an empty vector.
std::vector<std::array<std::uint8_t, 16>> PathingKindTests::RefusedKindsInCells(
    const std::int32_t col0, const std::int32_t row0, const std::int32_t col1,
    const std::int32_t row1) const {
    std::vector<std::array<std::uint8_t, 16>> refused;
    if (col1 <= col0 || row1 <= row0) return refused;
    const std::size_t columns = static_cast<std::size_t>(col1 - col0);
    const std::size_t rows = static_cast<std::size_t>(row1 - row0);
    // The grid points of the block, a row of columns + 1 at a time.
    std::vector<CornerFacts> corners;
    corners.reserve((columns + 1) * (rows + 1));
    // Both bounds are inclusive here, since the last cells also need the grid points on their far
    // side: a block of 2 by 1 cells reads 3 by 2 points.
    for (std::int32_t row = row0; row <= row1; ++row) {
        for (std::int32_t col = col0; col <= col1; ++col) corners.push_back(CornerFactsAt(col, row));
    }
    refused.resize(columns * rows);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const std::int32_t cellCol = col0 + static_cast<std::int32_t>(c);
            const std::int32_t cellRow = row0 + static_cast<std::int32_t>(r);
            const CellFacts cell = CellFactsAt(cellCol, cellRow);
            // The nearest grid point of pathing column (row) 0 and 1 is the cell's own, of 2 and 3
            // the next.
            const CornerFacts* const own = &corners[c + r * (columns + 1)];
            // Ordered so that 1 steps a column and 2 steps a row, matching the index below: x = 1,
            // y = 2 picks near[2], the point one row on, and writes out[9].
            const CornerFacts* const near[4] = {own, own + 1, own + columns + 1, own + columns + 2};
            std::array<std::uint8_t, 16>& out = refused[c + r * columns];
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    const CornerFacts& corner = *near[(x >= 2 ? 1 : 0) + (y >= 2 ? 2 : 0)];
                    out[static_cast<std::size_t>(x + 4 * y)] =
                        Refused(cell, corner, 4 * cellCol + x, 4 * cellRow + y);
                }
            }
        }
    }
    return refused;
}

}  // namespace tessera
