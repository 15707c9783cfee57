// Blight: a ground state of grid points (flag 0x04) shown with the map's blight tile, whose
// neighbours take the blight tile at random so that its edge looks ragged; where it may lie, how it
// is set and cleared, and its texture and constants.
//
// The ragged retiling draws from the view's casual generator: it changes only the tile a point
// shows, which the simulation never reads. Where blight may lie is decided, in the game, once when
// the map is set up, so the retiling cannot change it either.

#include <algorithm>

#include "base/c_random.h"
#include "base/editor_mode.h"
#include "base/game_constants.h"
#include "base/sync_random.h"
#include "gfx/textures.h"
#include "objectdata/tile_data_tables.h"
#include "world/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

// Change kinds of blight set, blight cleared and a spread tile.
constexpr std::uint16_t kBlightSetChange = kChangeBlight | kChangeTiles;
// Clearing blight leaves the point's tile as it is, so no tile change is reported.
constexpr std::uint16_t kBlightClearedChange = kChangeBlight;
// A spread point changes its tile but does not become blighted.
constexpr std::uint16_t kBlightSpreadChange = kChangeTiles;

// The spread constant (0 to 4) of each point of the 5 x 5 square; -1 the centre.
constexpr int kSpreadRing[5][5] = {
    {4, 3, 2, 3, 4}, {3, 1, 0, 1, 3}, {2, 0, -1, 0, 2}, {3, 1, 0, 1, 3}, {4, 3, 2, 3, 4},
};

// The static lives inside the function so that it is ready even when another file registers a
// factory during static initialisation.
BlightEffectLayerFactory& BlightEffectFactory() {
    static BlightEffectLayerFactory factory = nullptr;
    return factory;
}

}  // namespace

// Takes effect at the next SetUpBlight; a terrain already set up keeps the layer it has.
void SetBlightEffectLayerFactory(const BlightEffectLayerFactory factory) {
    BlightEffectFactory() = factory;
}

int Terrain::IsBlighted(const std::int32_t col, const std::int32_t row) const {
    const TerrainCell* const cell = GetCellAt(col, row);
    // A point off the map counts as blighted, so callers that want to set blight there see nothing
    // to do.
    return cell == nullptr || cell->Has(kCellBlight) ? 1 : 0;
}

// A point is the corner of up to four squares, from (col - 1, row - 1) to (col, row), and one
// shaped, cliff or ramp square among them is enough.
bool Terrain::TouchesCliff(const std::int32_t col, const std::int32_t row) const {
    for (std::int32_t x = col - 1; x <= col; ++x) {
        for (std::int32_t y = row - 1; y <= row; ++y) {
            // There is one more point than squares along each side, so points on the edge have
            // fewer squares to test. Point (0, 0) has only square (0, 0).
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            if (GetCellAt(x, y)->Has(kCellShaped) || IsCliffQuad(x, y) || IsRampSquare(x, y)) return true;
        }
    }
    return false;
}

// Works the answer out from the tile, the water and the cliffs without looking at the cached
// flags.
bool Terrain::WorkOutCanBlight(const std::int32_t col, const std::int32_t row) const {
    const TerrainCell* const cell = GetCellAt(col, row);
    if (cell == nullptr) return false;
    const std::uint8_t tile = cell->TileIndex();
    // Only a known tile with 0 in the table rules blight out. Without a table, or with an index or
    // code that names no tile, this test is passed over.
    if (tile < tiles_.size() && tiles_[tile].code != 0 && TileTable() != nullptr &&
        TileTable()->GetIntField3(tiles_[tile].code) == 0) {
        return false;
    }
    if (IsCellUnderWater(*cell, 0, 0.0f)) return false;
    return !TouchesCliff(col, row);
}

bool Terrain::CanBlight(const std::int32_t col, const std::int32_t row) const {
    const TerrainCell* const cell = GetCellAt(col, row);
    if (cell == nullptr) return false;
    // Outside the editor the cached answer wins, so later changes to tiles or water do not alter
    // it until ComputeBlightCache runs again. In the editor the answer is worked out each time.
    if (GetEditorModeFlag() == 0 && cell->Has(kCellBlightKnown)) return cell->Has(kCellBlightable);
    return WorkOutCanBlight(col, row);
}

void Terrain::ComputeBlightCache() {
    if (GetEditorModeFlag() != 0) return;
    // Points run to width_ and height_ inclusive. The check for empty cells matters because the
    // result of GetCellAt is dereferenced below.
    for (std::int32_t row = 0; row <= height_ && !cells_.empty(); ++row) {
        for (std::int32_t col = 0; col <= width_; ++col) {
            // Calling CanBlight here would return the old cached answer once the known flag is
            // set.
            const bool can = WorkOutCanBlight(col, row);
            TerrainCell& cell = *GetCellAt(col, row);
            cell.SetFlag(kCellBlightable, can);
            cell.SetFlag(kCellBlightKnown, true);
        }
    }
}

// Sets or clears the flag of one point and, when setting, spreads the tile to its neighbours. It
// does not ask whether the point itself may be blighted; SetBlightAt and the paint methods check
// that first.
void Terrain::SetBlight(const std::int32_t col, const std::int32_t row, const bool on,
                        TerrainUndoAction* const action) {
    const TerrainCell* const cell = GetCellAt(col, row);
    if (cell == nullptr) return;
    // The change is made on a copy and handed to SetCellWithUndo, which is given the action to
    // record under, or null for no undo.
    TerrainCell record = *cell;
    record.SetFlag(kCellBlight, on);
    if (on && blightTile_ >= 0) record.SetTileIndex(static_cast<std::uint8_t>(blightTile_));
    SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action,
                    on ? kBlightSetChange : kBlightClearedChange);
    // Clearing spreads nothing, and without a blight tile there is nothing to spread.
    if (!on || blightTile_ < 0) return;
    for (std::int32_t dr = -2; dr <= 2; ++dr) {
        for (std::int32_t dc = -2; dc <= 2; ++dc) {
            const TerrainCell* const near = GetCellAt(col + dc, row + dr);
            // Blighted neighbours already show the tile, and ground that cannot take blight keeps
            // its own.
            if (near == nullptr || near->Has(kCellBlight) || !CanBlight(col + dc, row + dr)) continue;
            const int ring = kSpreadRing[dr + 2][dc + 2];
            // Uses the row-by-row layout filled by SetUpBlight: one column to the right is dr 0,
            // dc 1, so index 2 * 5 + 3 = 13, ring 0.
            const std::int32_t chance =
                ring < 0 ? 100 : blightSpread_[static_cast<std::size_t>((dr + 2) * 5 + dc + 2)];
            // The roll runs from 1 to 100. A chance of 25 passes on 1 to 25, 100 passes every time
            // and 0 never does.
            if (chance < SyncRandomIntInRange(kBlightStream, 1, 100)) continue;
            TerrainCell spread = *near;
            spread.SetTileIndex(static_cast<std::uint8_t>(blightTile_));
            SetCellWithUndo(static_cast<std::int32_t>(spread.Number()), spread, action, kBlightSpreadChange);
        }
    }
}

void Terrain::SetBlightAt(const std::int32_t col, const std::int32_t row, const bool on) {
    // Does nothing when the point is already as wanted, so setting it again does not spread the
    // tile again. Clearing is allowed even where blight may not lie.
    if ((IsBlighted(col, row) != 0) == on || (on && !CanBlight(col, row))) return;
    SetBlight(col, row, on, nullptr);
}

void Terrain::RemoveInvalidBlight(const std::vector<TerrainChunk*>& chunks, CompoundUndoAction* const undo) {
    TerrainUndoAction* const action = AppendUndoAction(undo);
    for (const TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = GetChunkCellRange(*chunk);
        for (std::int32_t col = range.col0; col <= range.col1; ++col) {
            for (std::int32_t row = range.row0; row <= range.row1; ++row) {
                const TerrainCell& cell = *GetCellAt(col, row);
                // Points on a border shared by two chunks come up twice; the second time the flag
                // is already gone, so nothing more is recorded.
                if (!cell.Has(kCellBlight) || CanBlight(col, row)) continue;
                TerrainCell record = cell;
                record.SetFlag(kCellBlight, false);
                SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action,
                                kBlightClearedChange);
            }
        }
    }
}

// Picks the tile with the lowest order below kNoBlightOrder. The strict comparison keeps the first
// of equal tiles, and tile 0 remains when none qualifies.
void Terrain::ChooseBlightTile(const bool reapply) {
    blightTile_ = 0;
    std::int32_t best = names::kNoBlightOrder;
    for (std::size_t i = 0; i < tiles_.size() && TileTable() != nullptr; ++i) {
        if (tiles_[i].code == 0) continue;
        const std::int32_t order = TileTable()->GetIntField7(tiles_[i].code);
        if (order < best) {
            best = order;
            blightTile_ = static_cast<std::int32_t>(i);
        }
    }
    if (reapply) ReapplyBlightTile();
}

void Terrain::ReapplyBlightTile() {
    for (std::int32_t row = 0; row <= height_ && !cells_.empty(); ++row) {
        for (std::int32_t col = 0; col <= width_; ++col) {
            // Setting blight again on a blighted point gives it the new tile and rolls the spread
            // to its neighbours once more.
            if (GetCellAt(col, row)->Has(kCellBlight)) SetBlight(col, row, true, nullptr);
        }
    }
}

void Terrain::SetUpBlight() {
    LoadBlightTexture();
    // No reapplying yet: that would go through SetBlight before the spread chances below have been
    // filled in.
    ChooseBlightTile(false);
    blightEffectInterval_ = GetGameConstInt(names::kBlightSection, names::kBlightEffectIntervalKey);
    blightEffectTimer_ = 0;
    blightEffectChance_ =
        GetGameConstFloat(names::kBlightSection, names::kBlightEffectChanceKey) * names::kBlightChanceFactor;
    std::int32_t spread[5];
    for (int i = 0; i < 5; ++i)
        spread[i] = GetGameConstInt(names::kBlightSection, names::kBlightSpreadKey, i);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int ring = kSpreadRing[r][c];
            // The centre of the square is given 100; the other places take the constant of their
            // ring, so the two corners at either end of a row share one value.
            blightSpread_[static_cast<std::size_t>(r * 5 + c)] = ring < 0 ? 100 : spread[ring];
        }
    }
    ComputeBlightCache();
    const BlightEffectLayerFactory factory = BlightEffectFactory();
    // Without a registered factory the layer is null, which the effect methods further down check
    // for.
    blightEffects_ = factory != nullptr ? factory(*this) : nullptr;
}

void Terrain::FreeBlight() {
    blightEffects_.reset();
    blightTexture_ = nullptr;
    blightTextureWide_ = false;
}

void Terrain::LoadBlightTexture() {
    char name[260] = "";
    if (TileTable() != nullptr) TileTable()->GetTilesetText(tilesetLetter_, name, sizeof name);
    // Without a tile table the name stays empty, which clears the texture.
    LoadBlightTextureByName(name);
}

void Terrain::LoadBlightTextureByName(const char* name) {
    blightTexture_ = name != nullptr && name[0] != '\0' ? LoadTextureByBaseName(name) : TextureRef();
    // The cast gives null for a missing texture or one of another type, and the texture then
    // counts as not wide.
    const auto* const image = dynamic_cast<const Texture*>(blightTexture_.Get());
    blightTextureWide_ = image != nullptr && image->width() > image->height();
    blightColour_ = blightTexture_ != nullptr ? GetTextureAverageColor(blightTexture_.Get()) : 0;
    // The chunks are marked even when no texture was loaded, so that they stop showing the former
    // one.
    MarkAllChunks(kChangeBlight);
}

}  // namespace tessera

namespace tessera {

void Terrain::SetBlightInCellRect(const TerrainCellRect& rect, const bool on) {
    // Clamped to the grid points, whose last column is width_ itself.
    for (std::int32_t col = std::max(rect.minCol, 0); col <= std::min(rect.maxCol, width_); ++col) {
        for (std::int32_t row = std::max(rect.minRow, 0); row <= std::min(rect.maxRow, height_); ++row)
            SetBlightAt(col, row, on);
    }
}

void Terrain::SetBlightInArea(const WorldRect& area, const bool on) {
    SetBlightInCellRect(GetCellRectOfArea(area), on);
}

void Terrain::SetBlightInCircle(const Vector3& centre, const float radius, const bool on) {
    const TerrainCellRect rect =
        GetCellRectOfArea({centre.y - radius, centre.x - radius, centre.y + radius, centre.x + radius});
    // Distances are compared squared, which avoids a square root; a point exactly on the circle is
    // included.
    const float limit = radius * radius;
    for (std::int32_t col = rect.minCol; col <= rect.maxCol; ++col) {
        for (std::int32_t row = rect.minRow; row <= rect.maxRow; ++row) {
            const TerrainCell* const cell = GetCellAt(col, row);
            if (cell == nullptr) continue;
            const float dx = cell->WorldX() - centre.x;
            const float dy = cell->WorldY() - centre.y;
            if (dx * dx + dy * dy <= limit) SetBlightAt(col, row, on);
        }
    }
}

void Terrain::SetBlightFromMask(const std::uint16_t* const masks, const std::int32_t width,
                                const std::int32_t height, const std::int32_t stride,
                                const std::uint16_t mask) {
    if (masks == nullptr) return;
    const auto at = [&](const std::int32_t c, const std::int32_t r) {
        return (masks[static_cast<std::size_t>(c) +
                      static_cast<std::size_t>(r) * static_cast<std::size_t>(stride)] &
                mask) != 0;
    };
    // Each point looks at the four mask entries that meet at it. The first and last columns and
    // rows are left out: with a width of 33, c runs from 1 to 31 and the outer points keep their
    // state.
    for (std::int32_t r = 1; r <= height - 2; ++r) {
        for (std::int32_t c = 1; c <= width - 2; ++c) {
            const TerrainCell* const cell = GetCellAt(c, r);
            if (cell == nullptr) continue;
            // All four entries must carry the mask bit; a single one without it means the point
            // should be clear.
            const bool wanted = at(c - 1, r - 1) && at(c, r - 1) && at(c - 1, r) && at(c, r);
            const bool knownNo = cell->Has(kCellBlightKnown) && !cell->Has(kCellBlightable);
            if (wanted != cell->Has(kCellBlight) && !knownNo) SetBlightAt(c, r, wanted);
        }
    }
}

int Terrain::IsBlightNearPoint(const Vector3& point) const {
    const float half = names::kTerrainCellSize / 2.0f;
    // Shifting by half a cell makes the nearest point the lower corner of the square around the
    // position: 1.6 cells along becomes 1.1, whose nearest column is 1. The other three corners
    // follow from it.
    const std::int32_t index = GetNearestCellIndex({point.x - half, point.y - half, point.z});
    // A position with no cell answers 1, in line with IsBlighted off the map.
    if (index < 0) return 1;
    const std::int32_t col = index % (width_ + 1);
    // A row holds width_ + 1 points, so that is the divisor for both column and row.
    const std::int32_t row = index / (width_ + 1);
    return IsBlighted(col, row) | IsBlighted(col + 1, row) | IsBlighted(col, row + 1) |
           IsBlighted(col + 1, row + 1);
}

void Terrain::PaintBlight(const bool on, const int size, const bool square, const Vector3& position,
                          CompoundUndoAction* const undo) {
    std::vector<BrushPoint> points;
    if (!CollectBrushPoints(position, size, !square, points)) return;
    // One action takes in the whole stroke, including the tiles spread around each point.
    TerrainUndoAction* const action = AppendUndoAction(undo);
    std::vector<TerrainChunk*> chunks;
    for (const BrushPoint& p : points) {
        if ((IsBlighted(p.col, p.row) != 0) == on || !CanBlight(p.col, p.row)) continue;
        SetBlight(p.col, p.row, on, action);
        CollectChunksAroundCell(PointOf(p.col, p.row), chunks, 0);
    }
    // Pathing is updated once after all points have changed, over the chunks gathered along the
    // way.
    UpdatePathingInList(chunks);
}

void Terrain::PaintBlightArea(const bool on, const WorldRect& area, const bool round,
                              CompoundUndoAction* const undo) {
    const TerrainCellRect rect = GetCellRectOfArea(area);
    const float cx = (area.minX + area.maxX) / 2.0f;
    const float cy = (area.minY + area.maxY) / 2.0f;
    // The circle fits the shorter side: an area of 400 by 200 gives a radius of 100 about its
    // centre.
    const float radius = std::min(area.maxX - area.minX, area.maxY - area.minY) / 2.0f;
    TerrainUndoAction* const action = AppendUndoAction(undo);
    std::vector<TerrainChunk*> chunks;
    for (std::int32_t col = rect.minCol; col <= rect.maxCol; ++col) {
        for (std::int32_t row = rect.minRow; row <= rect.maxRow; ++row) {
            const TerrainCell* const cell = GetCellAt(col, row);
            if (cell == nullptr) continue;
            const float dx = cell->WorldX() - cx;
            const float dy = cell->WorldY() - cy;
            if (round && dx * dx + dy * dy > radius * radius) continue;
            if ((IsBlighted(col, row) != 0) == on || !CanBlight(col, row)) continue;
            SetBlight(col, row, on, action);
            CollectChunksAroundCell(PointOf(col, row), chunks, 0);
        }
    }
    UpdatePathingInList(chunks);
}

void Terrain::RemoveBlightWhereInvalid() {
    for (std::int32_t col = 0; col <= width_ && !cells_.empty(); ++col) {
        for (std::int32_t row = 0; row <= height_; ++row) {
            // SetBlightAt returns at once for points without blight, so only blighted ones change.
            // No undo is recorded.
            if (!CanBlight(col, row)) SetBlightAt(col, row, false);
        }
    }
}

}  // namespace tessera

namespace tessera {

namespace {

constexpr std::uint32_t kBlightEffectOptions = kOptionBlightOverlay | kOptionBlightEffects;

}  // namespace

void Terrain::SpawnBlightEffects(const ViewVolume& view, const float elapsed) {
    // Both option bits must be set, hence the comparison with the whole mask. While either is off
    // the timer stands still too.
    if (blightEffects_ == nullptr || (options_ & kBlightEffectOptions) != kBlightEffectOptions) return;
    blightEffectTimer_ += static_cast<std::int32_t>(elapsed * 1000.0f);
    // The interval must be exceeded, not just reached. With an interval of 100 and frames of 16
    // ms, six frames make 96 and the seventh, at 112, starts a round; the 12 left over are
    // dropped.
    if (blightEffectTimer_ > blightEffectInterval_) {
        blightEffectTimer_ = 0;
        // Chunks share their edge points: each point gets one chance a round.
        std::vector<bool> visited(cells_.size(), false);
        for (const TerrainChunk* const chunk : visibleChunks_) {
            const ChunkCellRange range = GetChunkCellRange(*chunk);
            for (std::int32_t row = range.row0; row <= range.row1; ++row) {
                for (std::int32_t col = range.col0; col <= range.col1; ++col) {
                    const TerrainCell* const cell = GetCellAt(col, row);
                    if (cell == nullptr || visited[static_cast<std::size_t>(PointOf(col, row))]) continue;
                    visited[static_cast<std::size_t>(PointOf(col, row))] = true;
                    // The random number is drawn only for blighted points. A chance of 0 spawns
                    // nothing, since the roll is never below it.
                    if (!cell->Has(kCellBlight) || CRandomFloatInRange(0.0f, 1.0f) >= blightEffectChance_)
                        continue;
                    blightEffects_->Spawn(
                        {cell->WorldX(), cell->WorldY(), GetCellHeightParts(*cell, kHeightFull)});
                }
            }
        }
    }
    // Runs on each call, whether or not this one began a round, so that effects already spawned
    // keep moving.
    blightEffects_->Update(view, elapsed);
}

void Terrain::UpdateBlightEffects(const ViewVolume& view) {
    if (blightEffects_ != nullptr && (options_ & kBlightEffectOptions) == kBlightEffectOptions)
        blightEffects_->UpdateVisibility(view);
}

void Terrain::FlushBlightEffects() {
    if (blightEffects_ != nullptr && (options_ & kBlightEffectOptions) == kBlightEffectOptions)
        blightEffects_->Flush();
}

}  // namespace tessera
