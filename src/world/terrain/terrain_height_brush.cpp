// The editor's height brush (raise, lower, plateau, noise, smooth), the whole-map random heights,
// and the two repairs that keep the ground inside the height limits and the steepest slope. Every
// change is an undoable point write; every edit ends with the pathing of the chunks it touched.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/c_random.h"
#include "base/editor_mode.h"
#include "base/game_text.h"
#include "base/real_math.h"
#include "base/shared_constants.h"
#include "base/editor_support/wait_panels.h"
#include "pathing/cell_index.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;
constexpr std::uint16_t kHeightChange = kChangeHeights | kChangeWater;

// A random multiple of the height step within percent of the noise span, centred on 0.
float RandomHeightStep(const int percent) {
    // span counts the height steps from -kNoiseSpan to +kNoiseSpan. percent scales that to b, and
    // the draw from 0 to b is shifted down by half of b: with b = 16, a draw of 8 gives 0 and a
    // draw of 0 gives -8 steps.
    const float step = names::kHeightStep;
    const std::int32_t span = CellTowardZero((names::kNoiseSpan - -names::kNoiseSpan) / step) + 1;
    const std::int32_t b = std::max(percent * span / 100, 1);
    const std::int32_t c = CRandomIntInRange(0, b);
    return static_cast<float>(c) * step + static_cast<float>(b / -2) * step;
}

void SetGroundHeight(TerrainCell& cell, const float height) {
    cell.SetRawHeight(EncodeHeight(height));
}

}  // namespace

// --- The brush ---------------------------------------------------------------------------------------

float Terrain::SmoothTarget(const std::int32_t col, const std::int32_t row, const bool alternate) const {
    const std::int32_t c0 = std::max(col - 1, 0);
    const std::int32_t c1 = std::min(col + 1, grid_.Width());
    const std::int32_t r0 = std::max(row - 1, 0);
    const std::int32_t r1 = std::min(row + 1, grid_.Height());
    float sum = 0.0f;
    float weights = 0.0f;
    // The kernel is taken from its first row and column at the first neighbour in the grid, so a
    // point on an edge weighs its neighbours as if it stood one further in.
    for (std::int32_t c = c0; c <= c1; ++c) {
        for (std::int32_t r = r0; r <= r1; ++r) {
            const float w = names::kSmoothingKernel[r - r0][c - c0];
            sum += w * grid_.GetCellAt(c, r)->Height();
            weights += w;
        }
    }
    // Dividing by the weights actually used keeps the mean in scale at an edge, where part of the
    // kernel is left out.
    const float mean = weights > 0.0f ? sum / weights : 0.0f;
    const float own = alternate ? smoothing_[2] : smoothing_[0];
    const float around = alternate ? smoothing_[3] : smoothing_[1];
    return mean * around + grid_.GetCellAt(col, row)->Height() * own;
}

void Terrain::ApplyHeightBrush(const int kind, const int size, const bool square, const bool takeLevel,
                               const Vector3& centre, const bool alternate, CompoundUndoAction* const undo) {
    if (kind < 0 || kind > 4) return;
    TerrainUndoAction* const action = TerrainUndoAction::AppendTo(undo);
    const TerrainCell* const middle = grid_.CellAt(grid_.GetNearestCellIndex(centre));
    if (middle == nullptr) return;
    // The level outlives the call, so a later call with takeLevel false flattens to the height
    // taken here.
    if (takeLevel) brushLevel_ = middle->Height();
    std::vector<TerrainGrid::BrushPoint> points;
    // Raise and lower use the round brush whatever square says. At a square's corner the distance
    // would be about 1.41, where the cosine below is negative and would turn the change the other
    // way.
    grid_.CollectBrushPoints(centre, size, kind <= 1 || !square, points);
    if (kind == 4) {
        // Smoothing targets are worked out for the whole brush before a point is written.
        // Otherwise later points would average neighbours already smoothed, and the result would
        // depend on the visiting order.
        brushScratch_.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            brushScratch_[i] = SmoothTarget(points[i].col, points[i].row, alternate);
    }
    const float sign = alternate ? -1.0f : 1.0f;
    std::vector<TerrainChunk*> chunks;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TerrainGrid::BrushPoint& p = points[i];
        TerrainCell record = *grid_.GetCellAt(p.col, p.row);
        const float old = record.Height();
        // The cosine runs from 1 at the centre to 0 at distance 1. Size 3 moves the centre by 3
        // steps, a point halfway out by about 2.1 and the rim by none.
        const float amount = RealCos(p.distance * kHalfPi) * static_cast<float>(size) * names::kHeightStep;
        float height = old;
        switch (kind) {
            case 0:
                // alternate turns raise into lower and lower into raise. For smoothing it picks
                // the other pair of factors, and the plateau and noise kinds ignore it.
                height = old + sign * amount;
                break;
            case 1:
                height = old - sign * amount;
                break;
            case 2:
                height = brushLevel_;
                break;
            case 3:
                height = old + RandomHeightStep(100);
                break;
            default:
                height = brushScratch_[i];
                break;
        }
        SetGroundHeight(record, height);
        const auto point = static_cast<std::int32_t>(record.Number());
        SetCellWithUndo(point, record, action, kHeightChange);
        grid_.CollectChunksAroundCell(point, chunks, 0);
    }
    // The slope repair can move further points, so it comes before the heights are finished and
    // the pathing is updated from them.
    ConstrainSlopes(chunks, action);
    FinishHeights(chunks);
    pathing_.UpdatePathingInList(chunks);
    decals_.MarkAllDecalsDirty();
    cameraBounds_.RefreshBoundsDisplay();
}

void Terrain::RandomizeHeights(const RandomHeightParams& params) {
    if (grid_.Cells().empty()) return;
    if (params.randomize != 0) {
        BeginWaitPanel(1);
        LoadingProgress(names::kRandomHeightTitleKey, 0, "");
        std::size_t done = 0;
        for (std::int32_t row = 0; row <= grid_.Height(); ++row) {
            for (std::int32_t col = 0; col <= grid_.Width(); ++col, ++done) {
                if (done % names::kRandomHeightProgressStep == 0) {
                    LoadingProgress(names::kRandomHeightTitleKey,
                                    static_cast<int>(done * 100 / grid_.Cells().size()), "");
                }
                float level = 0.0f;
                if (params.keepSpecialPoints != 0 && (water_.GetCellWaterLevel(col, row, level) != 0 ||
                                                      water_.FindWaterAround(col, row, level) != 0)) {
                    continue;
                }
                TerrainCell& cell = *grid_.GetCellAt(col, row);
                // This writes straight to the cell with no undo record; MarkAllChunks covers the
                // whole map at the end.
                SetGroundHeight(cell, cell.Height() + RandomHeightStep(params.amountPercent));
            }
        }
    } else {
        for (TerrainCell& cell : grid_.Cells()) cell.SetRawHeight(names::kResetRawHeight);
    }
    if (params.randomize != 0) {
        char text[kGameTextSize];
        ResolveStringReference(names::kSmoothingPassKey, text, sizeof text);
        for (std::int32_t pass = 0; pass < params.smoothingPasses; ++pass) {
            char line[kGameTextSize + 32];
            std::snprintf(line, sizeof line, names::kSmoothingPassFormat, text, pass + 1,
                          params.smoothingPasses);
            SetWaitPanelText(line);
            // The size gives a reach of max(width, height), which covers the map from its middle
            // point: on an 8 x 4 grid, size 9 reaches 8 points each way. The slopes are repaired
            // within each pass, as after a brush stroke.
            ApplyHeightBrush(4, std::max(grid_.Width(), grid_.Height()) + 1, true, false, grid_.GetCentre(),
                             false, nullptr);
        }
        EndWaitPanel();
    }
    MarkAllChunks(kChangeEverything);
    decals_.MarkAllDecalsDirty();
    modified_ = 1;
}

// --- Limits ------------------------------------------------------------------------------------------

void Terrain::GetHeightLimitsAt(const std::int32_t col, const std::int32_t row, float& lowest,
                                float& highest) const {
    const TerrainCell* const cell = grid_.GetCellAt(col, row);
    if (cell == nullptr) {
        lowest = highest = 0.0f;
        return;
    }
    // Height() is relative to the cell's own cliff level, so the world limits are shifted by that
    // level's base before the two are compared.
    const float base = static_cast<float>(cell->Level()) * names::kLayerHeight + names::kLayerBase;
    highest = maxHeight_ - base;
    lowest = std::min(0.0f, minHeight_ - base);
    if (maxSlopeAngle_ < names::kSlopeLimitAngle) {
        for (std::int32_t dc = -1; dc <= 1; ++dc) {
            for (std::int32_t dr = -1; dr <= 1; ++dr) {
                const TerrainCell* const near =
                    (dc == 0 && dr == 0) ? nullptr : grid_.GetCellAt(col + dc, row + dr);
                if (near == nullptr) continue;
                // Each neighbour allows its own height plus or minus run times the slope tangent,
                // and the ranges are intersected. With a product of 128 and neighbours at 0 and
                // 100, the point may lie from -28 to 128.
                const float run = dc != 0 && dr != 0 ? kCell * kSqrtTwo : kCell;
                const float n = near->Height();
                highest = std::min(highest, n + run * slopeTangent_);
                lowest = std::max(lowest, n - run * slopeTangent_);
            }
        }
    }
    if (GetEditorWaterGuard() != 0) {
        float level = 0.0f;
        if (water_.GetCellWaterLevel(col, row, level) != 0) {
            lowest = std::max(lowest, -kCell / 2.0f);
        } else if (water_.FindWaterAround(col, row, level) != 0) {
            lowest = std::max(lowest, -names::kHeightStep / 2.0f);
        }
        // Under the water guard the lower limit wins: if the neighbours want the point lower
        // still, the range opens one step upward from it.
        if (lowest > highest) highest = lowest + names::kHeightStep;
    }
    // Neighbours too far apart leave no common range. At 0 and 300 with a product of 100, lowest
    // comes out as 200 and highest as 100, and the swap lets the point settle between the two.
    if (highest < lowest) std::swap(lowest, highest);
}

void Terrain::ClampHeightWithFalloff(const std::int32_t col, const std::int32_t row,
                                     TerrainUndoAction* const action) {
    const TerrainCell* const cell = grid_.GetCellAt(col, row);
    if (cell == nullptr) return;
    const float d = GetCellHeightParts(*cell, kHeightFull);
    const float highest = maxHeight_;
    const float lowest = std::min(minHeight_, names::kLayerBase);
    if (d >= lowest && d <= highest) return;
    const float diff = (d > highest ? highest : lowest) - d;
    // A difference close to 0 would also bring reachWorld close to 0, and t below is divided by
    // it.
    if (std::fabs(diff) < names::kFalloffEpsilon) return;
    const float radians = names::kFalloffAngle * kDegreesToRadians;
    const float reachWorld = std::fabs(diff) / (RealSin(radians) / RealCos(radians));
    const std::int32_t reach = CellTowardZero(reachWorld / kCell) + 2;
    for (std::int32_t c = col - reach; c <= col + reach; ++c) {
        for (std::int32_t r = row - reach; r <= row + reach; ++r) {
            const TerrainCell* const point = grid_.GetCellAt(c, r);
            if (point == nullptr) continue;
            const auto dc = static_cast<float>(c - col);
            const auto dr = static_cast<float>(r - row);
            const float t = kCell * std::sqrt(dc * dc + dr * dr) / reachWorld;
            if (t > 1.0f) continue;
            // The shift falls from the whole difference at the centre to half of it at the end of
            // the reach: diff = -100 gives -100 and -50.
            const float k = (1.0f + RealCos(t * kHalfPi)) / 2.0f * diff;
            const float full = GetCellHeightParts(*point, kHeightFull);
            // Points already far enough inside the limits stay where they are. With highest = 1000
            // and k = -50, a point at 940 is left alone and one at 960 drops to 910.
            if (full >= lowest + k && full <= highest + k) continue;
            TerrainCell record = *point;
            SetGroundHeight(record, record.Height() + k);
            SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action, kHeightChange);
        }
    }
}

void Terrain::ClampChunkHeights(const TerrainChunk& chunk, TerrainUndoAction* const action) {
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    // The ends are included because the points on the far border are corners of the chunk's last
    // cells: 4 cells have 5 points across.
    for (std::int32_t col = range.col0; col <= range.col1; ++col) {
        for (std::int32_t row = range.row0; row <= range.row1; ++row)
            ClampHeightWithFalloff(col, row, action);
    }
}

void Terrain::ClampChunkHeightsList(const std::vector<TerrainChunk*>& chunks,
                                    TerrainUndoAction* const action) {
    for (const TerrainChunk* const chunk : chunks) ClampChunkHeights(*chunk, action);
}

void Terrain::ClampChunkHeightsAll() {
    for (const TerrainChunk& chunk : grid_.Chunks()) ClampChunkHeights(chunk, nullptr);
}

// --- The slope repair --------------------------------------------------------------------------------

bool Terrain::ConstrainPoint(const std::int32_t col, const std::int32_t row, TerrainUndoAction* const action,
                             const int depth) {
    const TerrainCell* const cell = grid_.GetCellAt(col, row);
    // A mark of 0 means the point has not moved in this repair. A moved point carries its depth +
    // 1, so one moved at depth 5 can move again from depth 5 or less, but not from 6 on.
    if (cell == nullptr || (cell->depth != 0 && depth >= cell->depth)) return false;
    float lowest = 0.0f;
    float highest = 0.0f;
    GetHeightLimitsAt(col, row, lowest, highest);
    const float g = cell->Height();
    float target = 0.0f;
    if (g < lowest) {
        target = lowest;
    } else if (g > highest) {
        target = highest;
    } else {
        return false;
    }
    TerrainCell record = *cell;
    SetGroundHeight(record, target);
    // If no change was stored, the repair stops here, since the neighbours' limits are the same as
    // before.
    if (SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action, kHeightChange) == 0)
        return false;
    grid_.GetCellAt(col, row)->depth = static_cast<std::uint8_t>(std::min(depth + 1, 255));
    return true;
}

// Depth first, in the order a recursion over the eight neighbours (columns outer) would take, on
// an explicit stack: a repair can run across the whole map.
void Terrain::ConstrainCellSlope(const std::int32_t col, const std::int32_t row,
                                 TerrainUndoAction* const action, const int depth) {
    if (!ConstrainPoint(col, row, action, depth)) return;
    struct Frame {
        std::int32_t col;
        std::int32_t row;
        int depth;
        int next;
    };
    std::vector<Frame> stack{{col, row, depth, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= 9) {
            stack.pop_back();
            continue;
        }
        // next is advanced in the frame before a neighbour is pushed, so the walk goes on from
        // there once that branch is done. frame must not be used after push_back, which can move
        // the stack's storage.
        const int k = frame.next++;
        if (k == 4) continue;
        // k = 5 gives column offset 0 and row offset +1; the skipped k = 4 is the point itself.
        const std::int32_t c = frame.col + k / 3 - 1;
        const std::int32_t r = frame.row + k % 3 - 1;
        const int next = frame.depth + 1;
        if (ConstrainPoint(c, r, action, next)) stack.push_back({c, r, next, 0});
    }
}

void Terrain::ConstrainChunkSlopes(const TerrainChunk& chunk, TerrainUndoAction* const action) {
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    for (std::int32_t col = range.col0; col <= range.col1; ++col) {
        for (std::int32_t row = range.row0; row <= range.row1; ++row) ConstrainCellSlope(col, row, action, 1);
    }
}

void Terrain::ConstrainSlopes(const std::vector<TerrainChunk*>& chunks, TerrainUndoAction* const action) {
    for (const TerrainChunk* const chunk : chunks) ConstrainChunkSlopes(*chunk, action);
    // The depth marks carry over from chunk to chunk and are cleared once after the last, so
    // calling ConstrainChunkSlopes by itself leaves them standing.
    ClearScratchMarks();
}

int Terrain::RefreshCellsInRect(const TerrainCellRect& rect) {
    for (std::int32_t row = std::max(rect.minRow, 0); row <= std::min(rect.maxRow, grid_.Height()); ++row) {
        for (std::int32_t col = std::max(rect.minCol, 0); col <= std::min(rect.maxCol, grid_.Width()); ++col) {
            MarkCellChanged(static_cast<std::int32_t>(grid_.GetCellAt(col, row)->Number()), kChangeHeights);
        }
    }
    // A point's height shapes the ground as far as its neighbours, so the area reaches one cell
    // further on each side. It is not clamped to the grid.
    const WorldRect area{static_cast<float>(rect.minRow - 1) * kCell + grid_.Bounds().minY,
                         static_cast<float>(rect.minCol - 1) * kCell + grid_.Bounds().minX,
                         static_cast<float>(rect.maxRow + 1) * kCell + grid_.Bounds().minY,
                         static_cast<float>(rect.maxCol + 1) * kCell + grid_.Bounds().minX};
    decals_.MarkDecalsDirtyInRect(area);
    return placedObjects_ != nullptr ? placedObjects_->RefreshArea(area) : 0;
}

}  // namespace tessera
