// Blight: where it may lie, how it is set and cleared, its texture and constants, its effects, and
// the blight part of a saved game.
//
// The ragged retiling draws from the synchronised blight stream, so every peer lays the same tiles
// and a load must not retile again. Only the wisps that blighted ground gives off draw from the
// view's casual generator. Where blight may lie is decided, in the game, once when the map is set
// up, so the retiling cannot change it.

#include "world/terrain/terrain_blight.h"

#include <algorithm>
#include <array>

#include "base/c_random.h"
#include "base/editor_mode.h"
#include "base/game_constants.h"
#include "base/sync_random.h"
#include "gfx/textures.h"
#include "objectdata/tile_data_tables.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;
using platform::objects::MemoryStream;

namespace {

// Change kinds of blight set, blight cleared and a spread tile.
constexpr std::uint16_t kBlightSetChange = kChangeBlight | kChangeTiles;
// Clearing leaves out kChangeTiles because only the flag is dropped: a point that loses its blight
// goes on showing the blight tile it had.
constexpr std::uint16_t kBlightClearedChange = kChangeBlight;
// A spread point gets the tile without the flag, so its blight state has not changed.
constexpr std::uint16_t kBlightSpreadChange = kChangeTiles;

// The spread constant (0 to 4) of each point of the 5 x 5 square; -1 the centre.
constexpr int kSpreadRing[5][5] = {
    {4, 3, 2, 3, 4}, {3, 1, 0, 1, 3}, {2, 0, -1, 0, 2}, {3, 1, 0, 1, 3}, {4, 3, 2, 3, 4},
};

// A square (by its lowest corner) that is shaped, a cliff or a ramp: no blight at its corners.
bool IsEdgedSquare(const Terrain& terrain, const std::int32_t x, const std::int32_t y) {
    // GetCellAt's result is used unchecked, so callers must pass a square inside the grid: x below
    // Width() and y below Height(). AnySquareAtPoint skips the others, and ComputeBlightCache
    // stops its loops there.
    return terrain.Grid().GetCellAt(x, y)->Has(kCellShaped) || terrain.IsCliffQuad(x, y) ||
           terrain.Ramps().IsRampSquare(x, y);
}

// Calls visit(x, y) for each square of the grid that has the point as a corner, until it says so.
template <typename Visit>
bool AnySquareAtPoint(const Terrain& terrain, const std::int32_t col, const std::int32_t row, Visit visit) {
    // Point (c, r) is a corner of squares c - 1 .. c by r - 1 .. r. On the border some of these do
    // not exist: point (0, 0) has just square (0, 0), and the last point (Width, Height) just
    // square (Width - 1, Height - 1).
    for (std::int32_t x = col - 1; x <= col; ++x) {
        for (std::int32_t y = row - 1; y <= row; ++y) {
            if (x < 0 || y < 0 || x >= terrain.Grid().Width() || y >= terrain.Grid().Height()) continue;
            if (visit(x, y)) return true;
        }
    }
    return false;
}

bool TouchesCliff(const Terrain& terrain, const std::int32_t col, const std::int32_t row) {
    return AnySquareAtPoint(terrain, col, row, [&terrain](std::int32_t x, std::int32_t y) {
        return IsEdgedSquare(terrain, x, y);
    });
}

// A tile of the list whose row of the tile table refuses blight.
bool TileRefusesBlight(const Terrain& terrain, const std::uint8_t tile) {
    // Blight is refused by a table row whose field 3 is 0, and by nothing else. An index past the
    // list, a zero code or a missing table refuses nothing, so such points stay open to blight.
    const std::vector<TerrainTile>& tiles = terrain.TileList().Tiles();
    const TileDataTable* const table = terrain.TileTable();
    return tile < tiles.size() && tiles[tile].code != 0 && table != nullptr &&
           table->GetIntField3(tiles[tile].code) == 0;
}

// What the point itself allows: a tile that takes blight, and no water over it.
bool PointTakesBlight(const Terrain& terrain, const TerrainCell& cell, const bool tileRefuses) {
    // The refusal comes in as a value so that ComputeBlightCache can pass the answers it gathered
    // beforehand; the overload below looks it up for a single cell.
    return !tileRefuses && !terrain.Water().IsCellUnderWater(cell, 0, 0.0f);
}

bool PointTakesBlight(const Terrain& terrain, const TerrainCell& cell) {
    return PointTakesBlight(terrain, cell, TileRefusesBlight(terrain, cell.TileIndex()));
}

// The uncached answer, read from the grid as it stands now. A point off the grid cannot carry
// blight. ComputeBlightCache applies the same three tests in bulk, so a change to the rule belongs
// in both places.
bool WorkOutCanBlight(const Terrain& terrain, const std::int32_t col, const std::int32_t row) {
    const TerrainCell* const cell = terrain.Grid().GetCellAt(col, row);
    return cell != nullptr && PointTakesBlight(terrain, *cell) && !TouchesCliff(terrain, col, row);
}

}  // namespace

// Off the grid the answer is 1. SetBlightAt and PaintBlight therefore take an off-grid point as
// already blighted and do not try to set it, and IsBlightNearPoint reports blight along the
// border.
int TerrainBlight::IsBlighted(const std::int32_t col, const std::int32_t row) const {
    const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
    return cell == nullptr || cell->Has(kCellBlight) ? 1 : 0;
}

bool TerrainBlight::CanBlight(const std::int32_t col, const std::int32_t row) const {
    const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
    if (cell == nullptr) return false;
    // Without the known flag the stored answer means nothing, so a point asked about before
    // ComputeBlightCache has run is worked out live, as in the editor.
    if (GetEditorModeFlag() == 0 && cell->Has(kCellBlightKnown)) return cell->Has(kCellBlightable);
    return WorkOutCanBlight(terrain_, col, row);
}

void TerrainBlight::ComputeBlightCache() {
    // The editor gets no cache, since its edits would make the answers stale and CanBlight does
    // not read them there.
    if (GetEditorModeFlag() != 0 || terrain_.Grid().CellCount() == 0) return;
    // Each square has four corners: it is judged once here rather than once for each of them.
    const std::size_t columns = static_cast<std::size_t>(terrain_.Grid().Width());
    // One byte per square, so the row stride is Width() here, not the Width() + 1 of the grid
    // points.
    std::vector<std::uint8_t> edged(columns * static_cast<std::size_t>(terrain_.Grid().Height()));
    for (std::int32_t y = 0; y < terrain_.Grid().Height(); ++y) {
        for (std::int32_t x = 0; x < terrain_.Grid().Width(); ++x)
            edged[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * columns] =
                IsEdgedSquare(terrain_, x, y);
    }
    const auto isEdged = [&edged, columns](std::int32_t x, std::int32_t y) {
        return edged[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * columns] != 0;
    };
    // The tile table is asked once for each tile a point's index can name, not for every point.
    std::array<bool, 16> tileRefuses{};
    // The array is indexed by TileIndex() below without a check, so its size must cover the whole
    // range that index can take.
    for (std::uint8_t tile = 0; tile < tileRefuses.size(); ++tile)
        tileRefuses[tile] = TileRefusesBlight(terrain_, tile);
    // The bounds are included because points outnumber squares by one each way: 32 x 32 squares
    // have 33 x 33 points.
    for (std::int32_t row = 0; row <= terrain_.Grid().Height(); ++row) {
        for (std::int32_t col = 0; col <= terrain_.Grid().Width(); ++col) {
            TerrainCell& cell = *terrain_.Grid().GetCellAt(col, row);
            const bool can = PointTakesBlight(terrain_, cell, tileRefuses[cell.TileIndex()]) &&
                             !AnySquareAtPoint(terrain_, col, row, isEdged);
            // Two flags are kept to tell three states apart: known and blightable, known and
            // refused, and not yet decided. SetBlightFromMask relies on the second state to skip
            // points cheaply.
            cell.SetFlag(kCellBlightable, can);
            cell.SetFlag(kCellBlightKnown, true);
        }
    }
}

// Checks neither CanBlight nor the present state of the point itself; SetBlightAt and the brushes
// do that first. ReapplyBlightTile depends on this, as it sets blight on points that already have
// it in order to lay the tiles again.
void TerrainBlight::SetBlight(const std::int32_t col, const std::int32_t row, const bool on,
                              TerrainUndoAction* const action) {
    const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
    if (cell == nullptr) return;
    // The change is made on a copy and handed over through SetCellWithUndo, together with the undo
    // action and the change kind.
    TerrainCell record = *cell;
    record.SetFlag(kCellBlight, on);
    if (on && tile_ >= 0) record.SetTileIndex(static_cast<std::uint8_t>(tile_));
    terrain_.SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action,
                             on ? kBlightSetChange : kBlightClearedChange);
    // Clearing does not retile the surroundings, and with no blight tile chosen (tile_ still -1)
    // setting blight changes the flag alone.
    if (!on || tile_ < 0) return;
    for (std::int32_t dr = -2; dr <= 2; ++dr) {
        for (std::int32_t dc = -2; dc <= 2; ++dc) {
            const TerrainCell* const near = terrain_.Grid().GetCellAt(col + dc, row + dr);
            // These tests come before the draw, so a skipped point uses up no random number. Peers
            // must agree on the blight flags and on CanBlight for the 25 points, or their streams
            // would drift apart.
            if (near == nullptr || near->Has(kCellBlight) || !CanBlight(col + dc, row + dr)) continue;
            const int ring = kSpreadRing[dr + 2][dc + 2];
            const std::int32_t chance =
                ring < 0 ? 100 : spread_[static_cast<std::size_t>((dr + 2) * 5 + dc + 2)];
            // The draw runs from 1 to 100, so a chance of 0 always fails and 100 always passes. A
            // chance of 30 passes for draws 1 to 30.
            if (chance < SyncRandomIntInRange(kBlightStream, 1, 100)) continue;
            // The neighbour takes the tile but not the flag: it looks blighted without counting as
            // blight, and it does not spread further.
            TerrainCell spread = *near;
            spread.SetTileIndex(static_cast<std::uint8_t>(tile_));
            terrain_.SetCellWithUndo(static_cast<std::int32_t>(spread.Number()), spread, action,
                                     kBlightSpreadChange);
        }
    }
}

// Does nothing when the point is already in the wanted state, which also keeps repeated calls from
// drawing random numbers again. CanBlight is asked for setting only, so blight can be cleared from
// ground that no longer takes it.
void TerrainBlight::SetBlightAt(const std::int32_t col, const std::int32_t row, const bool on) {
    if ((IsBlighted(col, row) != 0) == on || (on && !CanBlight(col, row))) return;
    SetBlight(col, row, on, nullptr);
}

void TerrainBlight::RemoveInvalidBlight(const std::vector<TerrainChunk*>& chunks,
                                        CompoundUndoAction* const undo) {
    // One undo action takes the changes of all the chunks, so they are recorded together.
    TerrainUndoAction* const action = TerrainUndoAction::AppendTo(undo);
    for (const TerrainChunk* const chunk : chunks) {
        const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(*chunk);
        for (std::int32_t col = range.col0; col <= range.col1; ++col) {
            for (std::int32_t row = range.row0; row <= range.row1; ++row) {
                const TerrainCell& cell = *terrain_.Grid().GetCellAt(col, row);
                // In the game CanBlight gives the cached answer, so ground edited after set-up
                // counts as invalid here only once the cache is made anew. The editor sees the
                // edit at once.
                if (!cell.Has(kCellBlight) || CanBlight(col, row)) continue;
                TerrainCell record = cell;
                record.SetFlag(kCellBlight, false);
                terrain_.SetCellWithUndo(static_cast<std::int32_t>(record.Number()), record, action,
                                         kBlightClearedChange);
            }
        }
    }
}

// The strict comparison keeps the first of equal orders: with orders 40, 20, 20 the tile at index
// 1 wins. An order at or above kNoBlightOrder cannot win, and without a tile table the loop does
// not run, which leaves index 0.
void TerrainBlight::ChooseBlightTile(const bool reapply) {
    tile_ = 0;
    std::int32_t best = names::kNoBlightOrder;
    const std::vector<TerrainTile>& tiles = terrain_.TileList().Tiles();
    const TileDataTable* const table = terrain_.TileTable();
    for (std::size_t i = 0; i < tiles.size() && table != nullptr; ++i) {
        if (tiles[i].code == 0) continue;
        const std::int32_t order = table->GetIntField7(tiles[i].code);
        if (order < best) {
            best = order;
            tile_ = static_cast<std::int32_t>(i);
        }
    }
    if (reapply) ReapplyBlightTile();
}

// Goes through SetBlight, not SetBlightAt, which would skip these points as already blighted. The
// spread is drawn afresh from the synchronised stream, and no undo is recorded. Since spreading
// does not set the flag, the walk does not add points to its own work.
void TerrainBlight::ReapplyBlightTile() {
    if (terrain_.Grid().CellCount() == 0) return;
    for (std::int32_t row = 0; row <= terrain_.Grid().Height(); ++row) {
        for (std::int32_t col = 0; col <= terrain_.Grid().Width(); ++col) {
            if (terrain_.Grid().GetCellAt(col, row)->Has(kCellBlight)) SetBlight(col, row, true, nullptr);
        }
    }
}

// Has to come before ReadBlightPart: it clears restoredFromSave_, and the reader needs the blight
// tile chosen here. The tile is chosen without reapplying, because the spread constants a reapply
// would draw against are not loaded until further down.
void TerrainBlight::SetUpBlight() {
    restoredFromSave_ = false;
    LoadBlightTexture();
    ChooseBlightTile(false);
    effectInterval_ = GetGameConstInt(names::kBlightSection, names::kBlightEffectIntervalKey);
    effectTimer_ = 0;
    // Scaled for comparison with the draw between 0 and 1 in SpawnBlightEffects.
    effectChance_ =
        GetGameConstFloat(names::kBlightSection, names::kBlightEffectChanceKey) * names::kBlightChanceFactor;
    std::int32_t spread[5];
    for (int i = 0; i < 5; ++i)
        spread[i] = GetGameConstInt(names::kBlightSection, names::kBlightSpreadKey, i);
    // Flattens the five constants into one chance per point, rows outer, as SetBlight indexes
    // them. Row 0, column 1 has ring 3, so spread_[1] takes the fourth constant. The four direct
    // neighbours use the first constant and the far corners the last.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int ring = kSpreadRing[r][c];
            spread_[static_cast<std::size_t>(r * 5 + c)] = ring < 0 ? 100 : spread[ring];
        }
    }
    ComputeBlightCache();
    // May be null, as the default port makes no layer; the effect steps test for that.
    effects_ = BlightEffectPort::Get().MakeLayer(terrain_);
}

// Empty player bits read as 0 for every point. The blight tile, the spread and the colour keep
// their values until they are set again.
void TerrainBlight::FreeBlight() {
    effects_.reset();
    playerBits_.clear();
    texture_ = nullptr;
    textureWide_ = false;
}

// Without a tile table the name stays empty, and loading by an empty name drops the texture held
// so far.
void TerrainBlight::LoadBlightTexture() {
    char name[260] = "";
    if (terrain_.TileTable() != nullptr)
        terrain_.TileTable()->GetTilesetText(terrain_.TileList().TilesetLetter(), name, sizeof name);
    LoadBlightTextureByName(name);
}

void TerrainBlight::LoadBlightTextureByName(const char* name) {
    texture_ = name != nullptr && name[0] != '\0' ? LoadTextureByBaseName(name) : TextureRef();
    // The cast gives null both for no texture and for a texture of another class; either counts as
    // not wide.
    const auto* const image = dynamic_cast<const ::tessera::Texture*>(texture_.Get());
    textureWide_ = image != nullptr && image->width() > image->height();
    colour_ = texture_ != nullptr ? GetTextureAverageColor(texture_.Get()) : 0;
    // Every chunk is marked because the texture is shared by all blighted ground.
    terrain_.MarkAllChunks(kChangeBlight);
}

}  // namespace tessera

namespace tessera {

// The rectangle is clipped to the grid's points, ends included. Columns are the outer loop, and
// that order decides which point draws first from the synchronised stream, so changing it changes
// the ragged edge that results.
void TerrainBlight::SetBlightInCellRect(const TerrainCellRect& rect, const bool on) {
    for (std::int32_t col = std::max(rect.minCol, 0); col <= std::min(rect.maxCol, terrain_.Grid().Width());
         ++col) {
        for (std::int32_t row = std::max(rect.minRow, 0);
             row <= std::min(rect.maxRow, terrain_.Grid().Height()); ++row)
            SetBlightAt(col, row, on);
    }
}

void TerrainBlight::SetBlightInArea(const WorldRect& area, const bool on) {
    SetBlightInCellRect(terrain_.Grid().GetCellRectOfArea(area), on);
}

void TerrainBlight::SetPlayerBitsInArea(const WorldRect& area, const std::uint16_t bits, const bool on) {
    const TerrainGrid& grid = terrain_.Grid();
    // Returning for zero bits keeps playerBits_ empty until a player is really named.
    if (bits == 0 || grid.CellCount() == 0) return;
    // A size that differs from the grid means the words are missing or belong to another grid, so
    // they start again at zero.
    if (playerBits_.size() != grid.CellCount()) playerBits_.assign(grid.CellCount(), 0);
    const TerrainCellRect rect = grid.GetCellRectOfArea(area);
    for (std::int32_t row = std::max(rect.minRow, 0); row <= std::min(rect.maxRow, grid.Height()); ++row) {
        for (std::int32_t col = std::max(rect.minCol, 0); col <= std::min(rect.maxCol, grid.Width()); ++col) {
            std::uint16_t& word =
                playerBits_[static_cast<std::size_t>(col) +
                            static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.Width() + 1)];
            // Only the given bits change, so overlapping areas of different players keep their own
            // claims: clearing 0b0001 from 0b0101 leaves 0b0100.
            word = on ? static_cast<std::uint16_t>(word | bits) : static_cast<std::uint16_t>(word & ~bits);
        }
    }
}

// The size test covers both a negative index for no point and an empty list, which gives 0.
std::uint16_t TerrainBlight::PlayerBitsNear(const Vector3& point) const {
    const std::int32_t index = terrain_.Grid().GetNearestCellIndex(point);
    return index >= 0 && static_cast<std::size_t>(index) < playerBits_.size()
               ? playerBits_[static_cast<std::size_t>(index)]
               : 0;
}

std::uint16_t TerrainBlight::PlayerBitsAt(const std::int32_t col, const std::int32_t row) const {
    const TerrainGrid& grid = terrain_.Grid();
    // The size must match the grid before the index is formed. Rows are Width() + 1 long: in a
    // grid 32 squares wide, point (2, 3) is word 2 + 3 * 33 = 101.
    if (!grid.InGrid(col, row) || playerBits_.size() != grid.CellCount()) return 0;
    return playerBits_[static_cast<std::size_t>(col) +
                       static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.Width() + 1)];
}

void TerrainBlight::SetBlightInCircle(const Vector3& centre, const float radius, const bool on) {
    // WorldRect is filled by position here, y before x. The rectangle is not clipped, so the loop
    // skips points where GetCellAt finds no cell.
    const TerrainCellRect rect = terrain_.Grid().GetCellRectOfArea(
        {centre.y - radius, centre.x - radius, centre.y + radius, centre.x + radius});
    const float limit = radius * radius;
    for (std::int32_t col = rect.minCol; col <= rect.maxCol; ++col) {
        for (std::int32_t row = rect.minRow; row <= rect.maxRow; ++row) {
            const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
            if (cell == nullptr) continue;
            const float dx = cell->WorldX() - centre.x;
            const float dy = cell->WorldY() - centre.y;
            // Squared distances are compared, so no root is needed, and a point exactly on the
            // circle is inside.
            if (dx * dx + dy * dy <= limit) SetBlightAt(col, row, on);
        }
    }
}

void TerrainBlight::SetBlightFromMask(const std::uint16_t* const masks, const std::int32_t width,
                                      const std::int32_t height, const std::int32_t stride,
                                      const std::uint16_t mask) {
    if (masks == nullptr) return;
    const auto at = [&](const std::int32_t c, const std::int32_t r) {
        return (masks[static_cast<std::size_t>(c) +
                      static_cast<std::size_t>(r) * static_cast<std::size_t>(stride)] &
                mask) != 0;
    };
    // Mask entries stand for squares and c, r for points, so a point looks at the four entries
    // around it. Starting at 1 keeps c - 1 and r - 1 from going negative before the cast to
    // size_t. A 4 x 4 mask decides points 1 to 2 each way; one narrower than 3 decides none.
    for (std::int32_t r = 1; r <= height - 2; ++r) {
        for (std::int32_t c = 1; c <= width - 2; ++c) {
            const TerrainCell* const cell = terrain_.Grid().GetCellAt(c, r);
            if (cell == nullptr) continue;
            const bool wanted = at(c - 1, r - 1) && at(c, r - 1) && at(c - 1, r) && at(c, r);
            // A point the cache refuses is left alone in both directions, so blight already on it
            // is not cleared here either.
            const bool knownNo = cell->Has(kCellBlightKnown) && !cell->Has(kCellBlightable);
            if (wanted != cell->Has(kCellBlight) && !knownNo) SetBlightAt(c, r, wanted);
        }
    }
}

int TerrainBlight::IsBlightNearPoint(const Vector3& point) const {
    // Moving back half a cell turns nearest point into lowest corner of the square that holds the
    // point. At 0.8 of a cell the shifted value is 0.3, which rounds to corner 0; unshifted it
    // would round to 1.
    const float half = names::kTerrainCellSize / 2.0f;
    const std::int32_t index = terrain_.Grid().GetNearestCellIndex({point.x - half, point.y - half, point.z});
    if (index < 0) return 1;
    const std::int32_t col = index % terrain_.Grid().PointsPerRow();
    const std::int32_t row = index / terrain_.Grid().PointsPerRow();
    // A corner past the last row or column answers 1, so places at the far border count as near
    // blight.
    return IsBlighted(col, row) | IsBlighted(col + 1, row) | IsBlighted(col, row + 1) |
           IsBlighted(col + 1, row + 1);
}

void TerrainBlight::PaintBlight(const bool on, const int size, const bool square, const Vector3& position,
                                CompoundUndoAction* const undo) {
    std::vector<TerrainGrid::BrushPoint> points;
    if (!terrain_.Grid().CollectBrushPoints(position, size, !square, points)) return;
    TerrainUndoAction* const action = TerrainUndoAction::AppendTo(undo);
    std::vector<TerrainChunk*> chunks;
    for (const TerrainGrid::BrushPoint& p : points) {
        // Unlike SetBlightAt, the brush asks CanBlight for clearing too, so it leaves blight on
        // invalid ground; RemoveInvalidBlight and RemoveBlightWhereInvalid deal with that.
        if ((IsBlighted(p.col, p.row) != 0) == on || !CanBlight(p.col, p.row)) continue;
        SetBlight(p.col, p.row, on, action);
        terrain_.Grid().CollectChunksAroundCell(terrain_.Grid().PointOf(p.col, p.row), chunks, 0);
    }
    // Pathing is updated once after the whole stroke, over the chunks gathered around the changed
    // points.
    terrain_.Pathing().UpdatePathingInList(chunks);
}

void TerrainBlight::PaintBlightArea(const bool on, const WorldRect& area, const bool round,
                                    CompoundUndoAction* const undo) {
    const TerrainCellRect rect = terrain_.Grid().GetCellRectOfArea(area);
    const float cx = (area.minX + area.maxX) / 2.0f;
    const float cy = (area.minY + area.maxY) / 2.0f;
    // The shorter side gives the diameter, so the circle fits inside the area: 4 by 10 gives a
    // radius of 2 about the centre.
    const float radius = std::min(area.maxX - area.minX, area.maxY - area.minY) / 2.0f;
    TerrainUndoAction* const action = TerrainUndoAction::AppendTo(undo);
    std::vector<TerrainChunk*> chunks;
    for (std::int32_t col = rect.minCol; col <= rect.maxCol; ++col) {
        for (std::int32_t row = rect.minRow; row <= rect.maxRow; ++row) {
            const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
            if (cell == nullptr) continue;
            const float dx = cell->WorldX() - cx;
            const float dy = cell->WorldY() - cy;
            if (round && dx * dx + dy * dy > radius * radius) continue;
            if ((IsBlighted(col, row) != 0) == on || !CanBlight(col, row)) continue;
            SetBlight(col, row, on, action);
            terrain_.Grid().CollectChunksAroundCell(terrain_.Grid().PointOf(col, row), chunks, 0);
        }
    }
    terrain_.Pathing().UpdatePathingInList(chunks);
}

// Clears through SetBlightAt without an undo record, whereas RemoveInvalidBlight records one and
// keeps to the given chunks.
void TerrainBlight::RemoveBlightWhereInvalid() {
    if (terrain_.Grid().CellCount() == 0) return;
    for (std::int32_t col = 0; col <= terrain_.Grid().Width(); ++col) {
        for (std::int32_t row = 0; row <= terrain_.Grid().Height(); ++row) {
            if (!CanBlight(col, row)) SetBlightAt(col, row, false);
        }
    }
}

}  // namespace tessera

namespace tessera {

namespace {

constexpr std::uint32_t kBlightEffectOptions = kOptionBlightOverlay | kOptionBlightEffects;

bool EffectsShown(const Terrain& terrain) {
    // Both options must be on, hence the comparison with the whole mask instead of a test for any
    // bit.
    return (terrain.Options() & kBlightEffectOptions) == kBlightEffectOptions;
}

}  // namespace

void TerrainBlight::SpawnBlightEffects(const ViewVolume& view, const float elapsed) {
    // While the effects are hidden the timer stands still as well, so no rounds pile up for when
    // they are shown again.
    if (effects_ == nullptr || !EffectsShown(terrain_)) return;
    effectTimer_ += static_cast<std::int32_t>(elapsed * 1000.0f);
    // The timer is in milliseconds and must exceed the interval. With an interval of 100, a frame
    // of 0.2 s adds 200 and starts a round. The excess is dropped, so a long frame still gives one
    // round.
    if (effectTimer_ > effectInterval_) {
        effectTimer_ = 0;
        // Chunks share their edge points: each point gets one chance a round.
        std::vector<bool> visited(terrain_.Grid().CellCount(), false);
        for (const TerrainChunk* const chunk : terrain_.Drawing().visibleChunks) {
            const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(*chunk);
            for (std::int32_t row = range.row0; row <= range.row1; ++row) {
                for (std::int32_t col = range.col0; col <= range.col1; ++col) {
                    const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
                    const auto point = static_cast<std::size_t>(terrain_.Grid().PointOf(col, row));
                    if (cell == nullptr || visited[point]) continue;
                    visited[point] = true;
                    // The draw is made for blighted points alone. A chance of 0 spawns nothing,
                    // because no draw lies below it.
                    if (!cell->Has(kCellBlight) || CRandomFloatInRange(0.0f, 1.0f) >= effectChance_) continue;
                    effects_->Spawn(
                        {cell->WorldX(), cell->WorldY(), terrain_.GetCellHeightParts(*cell, kHeightFull)});
                }
            }
        }
    }
    // Runs on every call that gets past the first test, with or without a round, so effects
    // already spawned keep moving on.
    effects_->Update(view, elapsed);
}

void TerrainBlight::UpdateBlightEffects(const ViewVolume& view) {
    if (effects_ != nullptr && EffectsShown(terrain_)) effects_->UpdateVisibility(view);
}

void TerrainBlight::FlushBlightEffects() {
    if (effects_ != nullptr && EffectsShown(terrain_)) effects_->Flush();
}

}  // namespace tessera

namespace tessera {

// The blight part of a saved game: one byte per grid point. Bit 0 says the point shows the blight
// tile, the other bits that it is blighted (so 255 is a blighted point, as version 0 wrote for
// every point that showed the blight tile). Version 0 parts carry the tile only: without the
// blight flag a loaded game neither showed the overlay nor found blight near a building site.
// A version 1 part is the whole blight: a point it leaves unblighted loses the blight the map
// gave it, or the loaded game would differ from the saved one where blight had been cleared.

namespace {
// Version 2 adds the players' bits of each point; an older part leaves them empty.
constexpr std::uint32_t kBlightPartVersion = 2;
// The two masks share no bit, so tile and flag can be read separately from one byte.
constexpr std::uint8_t kBlightPartTile = 0x01;
constexpr std::uint8_t kBlightPartFlag = 0xFE;
}  // namespace

int TerrainBlight::WriteBlightPart(MemoryStream& stream) const {
    stream.WriteUInt32(kBlightPartVersion);
    stream.WriteInt32(static_cast<std::int32_t>(terrain_.Grid().CellCount()));
    for (const TerrainCell& cell : terrain_.Grid().Cells()) {
        // The four outcomes are 0 for plain ground, 1 for a spread tile, 254 for blight on a point
        // showing another tile, and 255 for blight on the blight tile.
        std::uint8_t value = tile_ >= 0 && cell.TileIndex() == tile_ ? kBlightPartTile : 0;
        if (cell.Has(kCellBlight)) value |= kBlightPartFlag;
        stream.WriteUInt8(value);
    }
    // The words are written even when no player bits are held, as zeros, so a version 2 part
    // always has three bytes per point, the size the reader checks for.
    const bool bits = playerBits_.size() == terrain_.Grid().CellCount();
    for (std::size_t i = 0; i < terrain_.Grid().CellCount(); ++i)
        stream.WriteUInt16(bits ? playerBits_[i] : 0);
    return 1;
}

int TerrainBlight::ReadBlightPart(MemoryStream& stream) {
    const std::uint32_t version = stream.ReadUInt32();
    const std::int32_t count = stream.ReadInt32();
    const std::size_t points = terrain_.Grid().CellCount();
    // One byte of blight, plus a two-byte word of player bits from version 2 on.
    const std::uint64_t bytesPerPoint = version >= 2 ? 3 : 1;
    // Everything is checked before a point is touched, so a refused part leaves the blight as it
    // was. A grid of 33 x 33 points needs 1089 * 3 = 3267 bytes left for version 2.
    if (stream.Failed() || version > kBlightPartVersion || count < 0 ||
        static_cast<std::size_t>(count) != points ||
        stream.Remaining() < static_cast<std::uint64_t>(count) * bytesPerPoint) {
        return 0;
    }
    for (std::size_t i = 0; i < points; ++i) {
        const std::uint8_t value = stream.ReadUInt8();
        TerrainCell& cell = *terrain_.Grid().CellAt(static_cast<std::int32_t>(i));
        // In version 0 any nonzero byte means the tile. Its flag bits are ignored further down, so
        // such a part leaves the map's own blight flags in place.
        const bool tile = version == 0 ? value != 0 : (value & kBlightPartTile) != 0;
        const bool flag = (value & kBlightPartFlag) != 0;
        // The tile is only added: which tile a point showed before its blight is not kept.
        std::uint16_t changed = 0;
        if (tile && tile_ >= 0 && cell.TileIndex() != tile_) {
            cell.SetTileIndex(static_cast<std::uint8_t>(tile_));
            changed |= kChangeTiles;
        }
        if (version != 0 && flag != cell.Has(kCellBlight)) {
            cell.SetFlag(kCellBlight, flag);
            changed |= kChangeBlight;
        }
        // The cells are written directly, not through SetBlight, so loading draws no random
        // numbers; in return the change has to be marked here.
        if (changed != 0) terrain_.MarkCellChanged(static_cast<std::int32_t>(i), changed);
    }
    // Cleared first so that an older part, which has no words, does not leave bits from before the
    // load.
    playerBits_.assign(points, 0);
    if (version >= 2) {
        for (std::size_t i = 0; i < points; ++i) playerBits_[i] = stream.ReadUInt16();
    }
    restoredFromSave_ = version != 0;
    return 1;
}

}  // namespace tessera
