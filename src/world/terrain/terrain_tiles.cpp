// What the terrain does with its tile list (terrain_tile_list.h): replacing it with the grid
// points remapped, the tileset and its default tiles, the editor's tile brush (and the boundary
// brush of the pseudo tile "NOTH") and its whole-map tile commands.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/c_random.h"
#include "base/desktop_messages.h"
#include "base/editor_mode.h"
#include "base/game_constants.h"
#include "base/game_text.h"
#include "base/standard_colors.h"
#include "base/type_code.h"
#include "gfx/textures.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "platform/objects/system_services.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

// Replaces the tile list as a whole and edits the grid cells that point into it. SetTileList is
// the centre: it rebuilds the entries from codes, then moves each cell's tile and cliff index to
// the new numbering, and both the undo action and ApplyTilesetTiles go through it. The brush works
// on single cells instead, recording each change for undo and then refreshing the chunks it
// touched. The whole-map commands write straight to the cells without an undo record and mark the
// terrain as modified. Throughout, kNoTile means a cell without a tile and is never treated as a
// list position.
constexpr std::size_t kMaxTiles = kNoTile;
// The modifier key that turns the boundary brush around.
constexpr int kBoundaryInvertKey = 1;

}  // namespace

// Only the two code lists are passed on; the cells follow because SetTileList remaps them by code.
// The null undo keeps the replay from recording a new action.
bool TileListUndoAction::Undo() {
    terrain_.TileList().SetTileList(before_, nullptr);
    return true;
}

bool TileListUndoAction::Redo() {
    terrain_.TileList().SetTileList(after_, nullptr);
    return true;
}

// --- The list ----------------------------------------------------------------------------------------

int TerrainTileList::SetTileList(const std::vector<TypeCode>& codes, CompoundUndoAction* const undo) {
    std::vector<TypeCode> current;
    GetTileCodes(current);
    // Order counts in this comparison: the same codes in another order are a new list, since the
    // cells' indices must change.
    if (current == codes) return 0;
    if (undo != nullptr) undo->Add(std::make_unique<TileListUndoAction>(terrain_, current, codes));

    // The old entries are kept because RemapTiles needs the code behind each old index.
    // ClearTileList then also resets the full-list message.
    const std::vector<TerrainTile> oldTiles = std::move(tiles_);
    ClearTileList();
    for (const TypeCode code : codes) AddTile(code);
    // Both steps read the new tiles_, so they must follow the loop that fills it.
    RemapTiles(oldTiles, codes);
    RebuildCliffTypesForTiles();

    terrain_.Blight().ChooseBlightTile(true);
    terrain_.MarkAllChunks(kChangeEverything);
    editorNotifications_ |= 1;
    terrain_.SetModified(true);
    return 1;
}

void TerrainTileList::RemapTiles(const std::vector<TerrainTile>& oldTiles,
                                 const std::vector<TypeCode>& requested) {
    const auto count = static_cast<int>(tiles_.size());
    // Maps old index to new index, with -1 where no replacement was found.
    std::vector<int> remap(oldTiles.size(), -1);
    for (std::size_t i = 0; i < oldTiles.size() && terrain_.TileTable() != nullptr && count > 0; ++i) {
        // The replacement is an index of the request; a requested tile whose texture did not load
        // is not in the list, so the tile is found by its code.
        const int index = terrain_.TileTable()->PickReplacement(oldTiles[i].code, requested);
        // Say three tiles are requested and the second has no texture: the third is request index
        // 2 but list index 1. FindTile gives that 1, and with add false it neither grows the list
        // nor marks it custom.
        remap[i] = index >= 0 && static_cast<std::size_t>(index) < requested.size()
                       ? FindTile(requested[static_cast<std::size_t>(index)], false)
                       : -1;
    }
    for (TerrainCell& cell : terrain_.Grid().Cells()) {
        const std::uint8_t t = cell.TileIndex();
        if (t == kNoTile) continue;
        // Each cell is looked up once by its old index, so a swap such as 0 to 1 and 1 to 0 cannot
        // run together as it would with one replacement pass after another.
        if (t < remap.size() && remap[t] != -1) {
            cell.SetTileIndex(static_cast<std::uint8_t>(remap[t]));
        } else if (t >= count) {
            // An index with no replacement keeps its number while that is still inside the new
            // list; past the end it falls back to the first entry.
            cell.SetTileIndex(0);
        }
    }
}

void TerrainTileList::RebuildCliffTypesForTiles() {
    // The codes are copied out first because the next line empties the list, and the old indices
    // can only be understood through them.
    const std::vector<TypeCode> oldCliffs = terrain_.Cliffs().Codes();
    terrain_.Cliffs().Clear();
    const CliffDataTable* const cliffs = GetCliffDataTable();
    if (cliffs == nullptr) return;
    for (int n = 0; n < cliffs->GetRowCount(); ++n) {
        const TypeCode code = cliffs->GetCodeAt(n);
        const TypeCode ground = cliffs->GetTileCode(code, true);
        const bool listed = std::any_of(tiles_.begin(), tiles_.end(),
                                        [ground](const TerrainTile& tile) { return tile.code == ground; });
        // Cliff types are added in the row order of the cliff table, not in the order of the
        // tiles, so their indices can differ from what the tile list suggests.
        if (listed) terrain_.Cliffs().FindOrAdd(code, true);
    }
    // Each old cliff type goes to the first new one of the same class text, else to the first.
    std::vector<int> remap(oldCliffs.size(), 0);
    // Every entry of remap starts at 0, so an old type whose class text matches no new one ends at
    // the first cliff type.
    for (std::size_t i = 0; i < oldCliffs.size(); ++i) {
        char oldClass[260] = "";
        cliffs->GetStringField7(oldCliffs[i], oldClass, sizeof oldClass);
        for (std::size_t j = 0; j < terrain_.Cliffs().Types().size(); ++j) {
            char newClass[260] = "";
            cliffs->GetStringField7(terrain_.Cliffs().Types()[j].code, newClass, sizeof newClass);
            if (std::strcmp(oldClass, newClass) == 0) {
                remap[i] = static_cast<int>(j);
                break;
            }
        }
    }
    for (TerrainCell& cell : terrain_.Grid().Cells()) {
        const std::uint8_t c = cell.CliffIndex();
        if (c >= oldCliffs.size()) continue;
        cell.SetCliffIndex(remap[c]);
    }
}

void TerrainTileList::SetTileset(const char letter, const int custom) {
    custom_ = custom;
    letter_ = letter;
    if (custom == 0) ApplyTilesetTiles(letter);
}

void TerrainTileList::ApplyTilesetTiles(const char letter) {
    std::vector<TypeCode> codes;
    if (terrain_.TileTable() != nullptr)
        terrain_.TileTable()->CollectTilesOfTileset(terrain_.TileTable()->GetTilesetIndex(letter), codes);
    // Cutting the list here keeps AddTile from reaching the limit and showing the full-list
    // message: of 16 tiles the first 15 stay.
    if (codes.size() > kMaxTiles) codes.resize(kMaxTiles);
    SetTileList(codes, nullptr);
}

void TerrainTileList::ReloadTilesetArt() {
    terrain_.Water().SetUpWater(true);
    terrain_.Blight().LoadBlightTexture();
    terrain_.MarkAllChunks(kChangeArt);
}

void TerrainTileList::ChooseTileset() {
    // A letter that is already set wins, so this only fills in a missing one.
    if (letter_ != 0 || terrain_.TileTable() == nullptr || terrain_.TileTable()->GetTilesetCount() == 0)
        return;
    // The tileset that owns most of the tiles; the first on a tie (and for an empty list).
    int best = 0;
    // Starting below zero lets tileset 0 win with a count of 0, and the strict comparison below
    // leaves an earlier tileset in place on a tie.
    int bestCount = -1;
    for (int index = 0; index < terrain_.TileTable()->GetTilesetCount(); ++index) {
        const int count =
            static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(), [&](const TerrainTile& t) {
                return t.code != 0 && terrain_.TileTable()->GetTileTilesetIndex(t.code) == index;
            }));
        if (count > bestCount) {
            best = index;
            bestCount = count;
        }
    }
    letter_ = terrain_.TileTable()->GetTilesetLetter(best);
    std::vector<TypeCode> defaults;
    terrain_.TileTable()->CollectTilesOfTileset(best, defaults);
    std::vector<TypeCode> current;
    GetTileCodes(current);
    // Equality covers order too, so the tileset's own tiles in another order count as custom.
    custom_ = defaults == current ? 0 : 1;
}

// --- The brush ---------------------------------------------------------------------------------------

void TerrainTileList::PaintTiles(const TypeCode code, const int variation, const int size, const bool square,
                                 const Vector3& position, CompoundUndoAction* const undo, const bool invert) {
    if (code == 0) return;
    const bool boundary = code == names::kNoGroundTile;
    Vector3 at = position;
    if (boundary) {
        const float half = names::kTerrainCellSize / 2.0f;
        // The boundary brush is moved back by half a cell before the points are collected, so a
        // position half a cell past a grid point marks that point.
        at = {at.x - half, at.y - half, at.z - half};
    }
    std::vector<TerrainGrid::BrushPoint> points;
    if (!terrain_.Grid().CollectBrushPoints(at, size, !square, points)) return;
    int tile = -1;
    if (!boundary) {
        // A full list takes no further tile: nothing is painted rather than "no tile".
        tile = FindTile(code, true);
        if (tile < 0) return;
    }
    TerrainUndoAction* const action = TerrainUndoAction::AppendTo(undo);
    bool mark = !invert;
    // The key reverses whatever the caller asked for: with invert set and the key held, the flag
    // is set again.
    if (platform::objects::IsModifierKeyDown(kBoundaryInvertKey) != 0) mark = !mark;
    std::vector<TerrainChunk*> chunks;
    for (const TerrainGrid::BrushPoint& p : points) {
        const TerrainCell& cell = *terrain_.Grid().GetCellAt(p.col, p.row);
        if (cell.Has(kCellSkipTileBrush)) continue;
        // The cell itself is const here. The change is made on a copy and handed to
        // SetCellWithUndo together with the undo action.
        TerrainCell record = cell;
        if (boundary) {
            record.SetFlag(kCellBoundary, mark);
        } else {
            record.SetTileIndex(static_cast<std::uint8_t>(tile));
            const int chosen = variation == -1 ? PickTileVariation() : variation;
            // The low five bits hold the tile variation and the upper three belong to the cliff
            // variation. Painting variation 7 over 0xE3 keeps 0xE0 and gives 0xE7.
            record.variation = static_cast<std::uint8_t>((record.variation & 0xE0) | (chosen & 0x1F));
            record.SetFlag(kCellBlight, false);
        }
        const auto point = static_cast<std::int32_t>(record.Number());
        terrain_.SetCellWithUndo(point, record, action, kChangeTiles);
        terrain_.Grid().CollectChunksAroundCell(point, chunks, 0);
    }
    if (boundary) {
        for (TerrainChunk* const chunk : chunks) chunk->changeMask |= kChangeBoundary;
        terrain_.Shadows().MarkBoundaryTexelsInList(chunks);
    }
    // Blight and pathing are updated once for the collected chunks, after the last cell is
    // written, so they see the finished stroke.
    terrain_.Blight().RemoveInvalidBlight(chunks, undo);
    terrain_.Pathing().UpdatePathingInList(chunks);
}

int TerrainTileList::TileAcceptsGroundEffectAt(const Vector3& point) const {
    const TerrainCell* const cell = terrain_.Grid().CellAt(terrain_.Grid().GetCellIndexAt(point));
    if (cell == nullptr) return 0;
    const auto n = static_cast<std::int32_t>(cell->Number());
    // A row has Width() + 1 points. On a grid 32 wide, number 333 gives column 333 % 33 = 3 and
    // row 333 / 33 = 10.
    return TileAcceptsGroundEffect(n % (terrain_.Grid().Width() + 1), n / (terrain_.Grid().Width() + 1));
}

int TerrainTileList::TileAcceptsGroundEffect(const std::int32_t col, const std::int32_t row) const {
    const TerrainCell* const cell = terrain_.Grid().GetCellAt(col, row);
    // The list has at most 15 entries, so the size test also turns away kNoTile, and the lookup
    // below stays inside the list.
    if (cell == nullptr || cell->Has(kCellBlight) || cell->TileIndex() >= tiles_.size()) return 0;
    const TypeCode code = tiles_[cell->TileIndex()].code;
    return terrain_.TileTable() != nullptr && code != 0 && terrain_.TileTable()->GetIntField4(code) != 0 ? 1
                                                                                                         : 0;
}

// --- Whole-map commands ------------------------------------------------------------------------------

void TerrainTileList::RotateTileIndices(const int delta) {
    const auto count = static_cast<int>(tiles_.size());
    for (TerrainCell& cell : terrain_.Grid().Cells()) {
        // "No tile" stays: the boundary command finds those cells later.
        if (cell.TileIndex() == kNoTile) continue;
        // With four tiles and a delta of -1, index 0 becomes -1 and wraps to 3; with a delta of 1,
        // index 3 becomes 4 and wraps to 0. One wrap is applied each way, which covers a delta
        // from -count to count.
        int t = cell.TileIndex() + delta;
        if (t < 0) t += count;
        if (t >= count) t -= count;
        cell.SetTileIndex(static_cast<std::uint8_t>(t & 0x0F));
    }
    terrain_.SetModified(true);
    terrain_.MarkAllChunks(kChangeEverything);
}

void TerrainTileList::ReplaceTileIndex(const int from, const int to) {
    for (TerrainCell& cell : terrain_.Grid().Cells()) {
        if (cell.TileIndex() == from) cell.SetTileIndex(static_cast<std::uint8_t>(to & 0x0F));
    }
    terrain_.SetModified(true);
    terrain_.MarkAllChunks(kChangeEverything);
}

void TerrainTileList::RerollTileVariations() {
    for (TerrainCell& cell : terrain_.Grid().Cells()) {
        if (cell.TileIndex() >= tiles_.size()) continue;
        // Only the five tile variation bits are drawn again; the cliff variation in the upper
        // three stays.
        cell.variation = static_cast<std::uint8_t>((cell.variation & 0xE0) | (PickTileVariation() & 0x1F));
    }
    terrain_.MarkAllChunks(kChangeEverything);
    terrain_.SetModified(true);
}

void TerrainTileList::MarkNoTileCellsAsBoundary() {
    for (TerrainCell& cell : terrain_.Grid().Cells()) {
        if (cell.TileIndex() == kNoTile) cell.SetFlag(kCellBoundary, true);
    }
    terrain_.SetVisibilitySource(nullptr);
    terrain_.SetModified(true);
}

}  // namespace tessera
