// Cliff levels: the queries over the levels of cell squares, and the rules every cliff edit ends
// with, which keep neighbouring corners within two levels and spread cliff types along cliff
// squares. Every change is an undoable point write.

#include <algorithm>
#include <cstdlib>

#include "base/editor_mode.h"
#include "pathing/cell_index.h"
#include "world/terrain/terrain.h"
#include "world/editing/terrain_console.h"

namespace tessera {

namespace names = world_names;

namespace {

// Largest level difference between neighbouring corners: 2 beside 4 is allowed, 2 beside 5 is not.
constexpr int kMaxStep = 2;
// Corner k of a square (x, y) is (x + kCornerX[k], y + kCornerY[k]).
constexpr std::int32_t kCornerX[4] = {0, 1, 0, 1};
constexpr std::int32_t kCornerY[4] = {0, 0, 1, 1};
// One pass over the grid can leave corners it marked out of step with their neighbours; the
// passes after a read go on until none is left (two or three suffice), but never without end.
constexpr int kMaxLevelPasses = 64;

// Every corner within kMaxStep levels of its eight neighbours and at most the highest level.
bool LevelStepsHold(const TerrainGrid& grid, const int maxLevel) {
    // Width and Height count squares, so the points run up to and including both. The test for an
    // empty grid keeps GetCellAt from yielding a null that the next loop would read through.
    for (std::int32_t y = 0; y <= grid.Height() && !grid.Cells().empty(); ++y) {
        for (std::int32_t x = 0; x <= grid.Width(); ++x) {
            const int level = grid.GetCellAt(x, y)->Level();
            if (level > maxLevel) return false;
            // A step is the same seen from either end: each pair of neighbours is looked at once,
            // from its left point (in one column, its lower one).
            static constexpr std::int32_t kAhead[4][2] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& ahead : kAhead) {
                const TerrainCell* const cell = grid.GetCellAt(x + ahead[0], y + ahead[1]);
                if (cell != nullptr && std::abs(cell->Level() - level) > kMaxStep) return false;
            }
        }
    }
    return true;
}

}  // namespace

// The record names its own target through its number, so it must be a copy of the point it is
// meant for. The action may be null, as in LimitAllLevelSteps, which passes none.
void Terrain::WritePoint(const TerrainCell& record, TerrainUndoAction* const action) {
    SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action, kChangeEverything);
}

// Writes the cells directly, without undo records. Clamping can flatten cliffs for good: a shift
// by -2 takes levels 1 and 2 both to 0, and a shift by +2 then makes both 2.
void Terrain::ShiftAllLevels(const int delta) {
    for (TerrainCell& cell : grid_.Cells()) {
        cell.SetLevel(static_cast<std::uint8_t>(std::clamp(cell.Level() + delta, 0, maxLayer_)));
    }
    modified_ = 1;
    MarkAllChunks(kChangeEverything);
    decals_.InvalidateDecals();
}

// Cells hold an index into the cliff list and are not written here; the chunks are marked so that
// they are built again with the new type.
bool Terrain::ReplaceCliffType(const TypeCode oldCode, const TypeCode newCode) {
    if (!cliffs_.Replace(oldCode, newCode)) return false;
    modified_ = 1;
    MarkAllChunks(kChangeEverything);
    return true;
}

// --- Queries ---------------------------------------------------------------------------------------

bool Terrain::IsCliffSquare(const std::int32_t x, const std::int32_t y) const {
    // As unsigned numbers, negative coordinates become huge, so one comparison rejects both ends:
    // -1 turns into 4294967295. The last column and row of points start no square and are rejected
    // too.
    if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(grid_.Width()) ||
        static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(grid_.Height()) || grid_.Cells().empty()) {
        return false;
    }
    // One corner at another level is enough. Ramps and shaping doodads are not considered here;
    // IsDrawnAsPiece looks at them first.
    const int first = CornerLevel(x, y);
    for (int k = 1; k < 4; ++k) {
        if (CornerLevel(x + kCornerX[k], y + kCornerY[k]) != first) return true;
    }
    return false;
}

bool Terrain::IsCliffQuad(const std::int32_t col, const std::int32_t row) const {
    return IsCliffSquare(col, row);
}

// The order decides: a shaped square is a piece whatever its levels, and a ramp square is one only
// if the ramp is valid, even when its corners differ in level. The level test is left for the
// remaining squares.
bool Terrain::IsDrawnAsPiece(const std::int32_t x, const std::int32_t y) const {
    const TerrainCell* const first = grid_.GetCellAt(x, y);
    if (first == nullptr) return false;
    if (first->Has(kCellShaped)) return true;
    if (Ramps().IsRampSquare(x, y)) return Ramps().IsRampSquareValid(x, y);
    return IsCliffSquare(x, y);
}

// Corners outside the grid are skipped. If all four are, the result is lowest 15 and highest 0, an
// inverted range by which a caller can tell that nothing was found.
void Terrain::GetSquareLevelRange(const std::int32_t x, const std::int32_t y, int& lowest,
                                  int& highest) const {
    lowest = 15;
    highest = 0;
    for (int k = 0; k < 4; ++k) {
        const TerrainCell* const cell = grid_.GetCellAt(x + kCornerX[k], y + kCornerY[k]);
        if (cell == nullptr) continue;
        lowest = std::min<int>(lowest, cell->Level());
        highest = std::max<int>(highest, cell->Level());
    }
}

void Terrain::GetAreaLevelRange(const TerrainCellRect& squares, int& lowest, int& highest) const {
    lowest = 15;
    highest = 0;
    // The rectangle counts squares, and the far corners of the last ones lie one point further:
    // squares 2 to 4 touch points 2 to 5. An area wholly outside the grid gives the inverted range
    // 15 to 0.
    for (std::int32_t y = squares.minRow; y <= squares.maxRow + 1; ++y) {
        for (std::int32_t x = squares.minCol; x <= squares.maxCol + 1; ++x) {
            const TerrainCell* const cell = grid_.GetCellAt(x, y);
            if (cell == nullptr) continue;
            lowest = std::min<int>(lowest, cell->Level());
            highest = std::max<int>(highest, cell->Level());
        }
    }
}

// Looks at the four squares that share the corner, the one starting there first. For corner (5, 5)
// these are (5, 5), (4, 5), (5, 4) and (4, 4). The outputs stay untouched when none is a cliff.
bool Terrain::FindCliffSquareAtCorner(const std::int32_t x, const std::int32_t y, std::int32_t& squareX,
                                      std::int32_t& squareY) const {
    for (int k = 0; k < 4; ++k) {
        if (IsCliffSquare(x - kCornerX[k], y - kCornerY[k])) {
            squareX = x - kCornerX[k];
            squareY = y - kCornerY[k];
            return true;
        }
    }
    return false;
}

bool Terrain::FindShapingSquareAtCorner(const std::int32_t x, const std::int32_t y, std::int32_t& squareX,
                                        std::int32_t& squareY) const {
    for (int k = 0; k < 4; ++k) {
        // The shaped flag of a square stands on its first point, so that point alone is tested and
        // not the other three.
        const TerrainCell* const first = grid_.GetCellAt(x - kCornerX[k], y - kCornerY[k]);
        if (first != nullptr && first->Has(kCellShaped)) {
            squareX = x - kCornerX[k];
            squareY = y - kCornerY[k];
            return true;
        }
    }
    return false;
}

// The first corner with a cliff type decides, in the order of the corner tables. Type and
// variation come from the same point, so they belong together.
void Terrain::GetSquareCliffType(const std::int32_t x, const std::int32_t y, int& type,
                                 int& variation) const {
    for (int k = 0; k < 4; ++k) {
        const TerrainCell* const cell = grid_.GetCellAt(x + kCornerX[k], y + kCornerY[k]);
        if (cell != nullptr && cell->CliffIndex() != kNoCliff) {
            type = cell->CliffIndex();
            variation = cell->variation >> 5;
            return;
        }
    }
    // Without a type on the square, the points up to two steps away are searched column by column.
    // The first one found wins, which need not be the nearest. If there is none either, the first
    // cliff type is taken.
    for (std::int32_t cx = x - 2; cx <= x + 2; ++cx) {
        for (std::int32_t cy = y - 2; cy <= y + 2; ++cy) {
            const TerrainCell* const cell = grid_.GetCellAt(cx, cy);
            if (cell != nullptr && cell->CliffIndex() != kNoCliff) {
                type = cell->CliffIndex();
                variation = cell->variation >> 5;
                return;
            }
        }
    }
    type = 0;
    variation = 0;
}

// Gives the levels a point may be set to. The full range holds unless water is to be kept in place
// and this point carries water; then the lowest level is raised.
void Terrain::GetLevelLimits(const std::int32_t x, const std::int32_t y, int& lowest, int& highest) const {
    highest = maxLayer_;
    lowest = 0;
    const TerrainCell* const cell = grid_.GetCellAt(x, y);
    // The console's keep-water-depth toggle and the editor's water guard both keep water in place.
    const bool keepWater = GetTerrainToggle(kToggleKeepWaterDepth) != 0 || GetEditorWaterGuard() != 0;
    if (!keepWater || cell == nullptr || !cell->Has(kCellWater)) return;
    const float offset = water_.WaterHeightOffset(0);
    // Negative when the ground lies below the water surface.
    const float depth = GetCellHeightParts(*cell, kHeightFull) - (cell->WaterLevel() + offset);
    // For a point on level 3 lying exactly one layer height under the surface, the division gives
    // -1, and 3 - (-1 + 2) makes 2 the lowest level. A negative result leaves the lowest at 0.
    const int limit = cell->Level() - (CellTowardZero(depth / names::kLayerHeight) + 2);
    if (limit >= 0) lowest = limit;
}

// Pulls the neighbours of a point to within kMaxStep of it and goes on from each one it changed,
// so a correction runs outward until the steps fit. From a corner at 0, a row of 5, 5, 5 becomes
// 2, 4, 5.
void Terrain::LimitLevelSteps(const std::int32_t x, const std::int32_t y, const int type,
                              TerrainUndoAction* const action, const int depth) {
    const int centre = CornerLevel(x, y);
    for (std::int32_t nx = x - 1; nx <= x + 1; ++nx) {
        for (std::int32_t ny = y - 1; ny <= y + 1; ++ny) {
            const TerrainCell* const cell = grid_.GetCellAt(nx, ny);
            // The scratch mark holds the depth at which a point was last changed. A call at that
            // depth or deeper leaves the point alone, which keeps the recursion from going round
            // in circles; a shallower call may still change it.
            if (cell == nullptr || (cell->depth != 0 && cell->depth <= depth)) continue;
            // With a centre at 6 a neighbour at 2 rises to 4 and one at 9 drops to 8, or to the
            // highest level if that is lower. The centre is visited as well, so its own level can
            // be capped here.
            const int h =
                std::min(std::clamp<int>(cell->Level(), centre - kMaxStep, centre + kMaxStep), maxLayer_);
            if (h == cell->Level()) continue;
            TerrainCell record = *cell;
            record.SetLevel(static_cast<std::uint8_t>(std::max(h, 0)));
            // A type of -1 leaves the cliff type of the point as it was.
            if (type != -1) record.SetCliffIndex(type);
            record.SetCliffVariation(RandomCliffVariation());
            WritePoint(record, action);
            // Marked before the recursion, so that deeper calls see it. The mark is set in the
            // grid because a cell replacement keeps the grid's mark and ignores the record's. It
            // stops at 255 to fit its byte.
            grid_.GetCellAt(nx, ny)->depth = static_cast<std::uint8_t>(std::min(depth + 1, 255));
            LimitLevelSteps(nx, ny, type, action, depth + 1);
        }
    }
}

void Terrain::LimitLevelStepsInChunks(const std::vector<TerrainChunk*>& chunks, const int type,
                                      TerrainUndoAction* const action) {
    for (TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = grid_.GetChunkCellRange(*chunk);
        for (std::int32_t x = range.col0; x <= range.col1; ++x) {
            for (std::int32_t y = range.row0; y <= range.row1; ++y) LimitLevelSteps(x, y, type, action, 1);
        }
    }
    // The marks are shared by all chunks of the list and cleared once at the end; later tools take
    // a mark other than 0 as their own.
    ClearScratchMarks();
}

void Terrain::LimitAllLevelSteps() {
    // A map saved after its read must read back the same, so the rule holds everywhere at the end.
    for (int pass = 0; pass < kMaxLevelPasses && !LevelStepsHold(grid_, maxLayer_); ++pass) {
        for (std::int32_t x = 0; x <= grid_.Width() && !grid_.Cells().empty(); ++x) {
            for (std::int32_t y = 0; y <= grid_.Height(); ++y) LimitLevelSteps(x, y, -1, nullptr, 1);
        }
        // Marks left from this pass would hold back corrections in the next one.
        ClearScratchMarks();
    }
}

void Terrain::ClearScratchMarks() {
    for (TerrainCell& cell : grid_.Cells()) cell.depth = 0;
}

// Plants the starting points for SpreadCliffTypeInChunks, which begins at points whose mark is not
// 0. The rectangle's ends are included, and points outside the grid are passed over.
void Terrain::MarkRectScratch(const TerrainCellRect& rect) {
    for (std::int32_t y = rect.minRow; y <= rect.maxRow; ++y) {
        for (std::int32_t x = rect.minCol; x <= rect.maxCol; ++x) {
            if (TerrainCell* const cell = grid_.GetCellAt(x, y)) cell->depth = 1;
        }
    }
}

// Depth first, as a recursion would go, but on an explicit stack: a cliff line can be long.
void Terrain::SpreadCliffTypeFrom(const std::int32_t x, const std::int32_t y, TerrainUndoAction* const action,
                                  const int depth) {
    struct Frame {
        std::int32_t x, y;
        int depth;
        int next;  // square k * 4 + corner j still to look at
    };
    std::vector<Frame> stack{{x, y, depth, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= 16) {
            stack.pop_back();
            continue;
        }
        const int k = frame.next / 4;
        const int j = frame.next % 4;
        ++frame.next;
        const std::int32_t sx = frame.x - kCornerX[k];
        const std::int32_t sy = frame.y - kCornerY[k];
        // The corners of a square that is no cliff are skipped together: for k = 1, next jumps
        // from 5 to 8, the first corner of square 2.
        if (!IsCliffSquare(sx, sy)) {
            frame.next = (k + 1) * 4;
            continue;
        }
        const int type = grid_.GetCellAt(frame.x, frame.y)->CliffIndex();
        const std::int32_t nx = sx + kCornerX[j];
        const std::int32_t ny = sy + kCornerY[j];
        const TerrainCell* const cell = grid_.GetCellAt(nx, ny);
        // Points outside the grid, points reached at this depth or a shallower one, and points
        // that already have the type are passed over. The marks keep two types from overwriting
        // each other without end.
        if (cell == nullptr || (cell->depth != 0 && cell->depth <= frame.depth) || cell->CliffIndex() == type)
            continue;
        TerrainCell record = *cell;
        record.SetCliffIndex(type);
        WritePoint(record, action);
        grid_.GetCellAt(nx, ny)->depth = static_cast<std::uint8_t>(std::min(frame.depth + 1, 255));
        // Taken before the push, which may move the stack's storage and leave the frame reference
        // dangling. The new frame is worked through first; this one then resumes at its own next
        // corner.
        const int next = frame.depth + 1;
        stack.push_back({nx, ny, next, 0});
    }
}

void Terrain::SpreadCliffTypeInChunks(const std::vector<TerrainChunk*>& chunks,
                                      TerrainUndoAction* const action) {
    for (TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = grid_.GetChunkCellRange(*chunk);
        for (std::int32_t x = range.col0; x <= range.col1; ++x) {
            for (std::int32_t y = range.row0; y <= range.row1; ++y) {
                // Points marked by an earlier spread in this loop count as starts too, each with
                // the depth it was reached at, so they do not overwrite points closer to the edit.
                const TerrainCell* const cell = grid_.GetCellAt(x, y);
                if (cell != nullptr && cell->depth != 0) SpreadCliffTypeFrom(x, y, action, cell->depth);
            }
        }
    }
    ClearScratchMarks();
}

void Terrain::FinishHeights(const std::vector<TerrainChunk*>& chunks) {
    for (TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = grid_.GetChunkCellRange(*chunk);
        UpdateNormals(range.col0, range.row0, range.col1, range.row1);
        UpdateChunkBounds(*chunk);
    }
    // Once for the whole edit, after the loop over the chunks.
    RebuildHeightLayers();
}

// The closing steps of a cliff edit, in an order that matters: levels settle first, then ramps and
// shaping doodads are checked against them, and normals and bounds are taken from the result.
// Cliff types spread last, since which squares are cliffs depends on the final levels.
void Terrain::FinishCliffEdit(const TerrainCellRect& rect, std::vector<TerrainChunk*>& chunks,
                              TerrainUndoAction* const action, CompoundUndoAction* const undoGroup,
                              const int cliffType) {
    // Nothing while the editor's water guard is off.
    for (const TerrainChunk* const chunk : chunks) water_.FixChunkWater(*chunk, cliffType, action);
    LimitLevelStepsInChunks(chunks, cliffType, action);
    DropInvalidRampCorners(chunks, action);
    shaping_.Recheck(*this, undoGroup);
    FinishHeights(chunks);
    // Must follow LimitLevelStepsInChunks, which clears every mark when it ends; marks set earlier
    // would be gone and no type would spread.
    MarkRectScratch(rect);
    SpreadCliffTypeInChunks(chunks, action);
    // After the spread, so the ground tiles are chosen with the final cliff types in place.
    SetCliffGroundTilesInChunks(chunks);
    pathing_.UpdatePathingInList(chunks);
    decals_.InvalidateDecals();
}

}  // namespace tessera
