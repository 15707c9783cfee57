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

constexpr std::size_t kMaxTiles = kNoTile;
// The modifier key that turns the boundary brush around.
constexpr int kBoundaryInvertKey = 1;

}  // namespace

void TileListUndoAction::Undo() {
    terrain_.SetTileList(before_, nullptr);
}

void TileListUndoAction::Redo() {
    terrain_.SetTileList(after_, nullptr);
}

// --- The list ----------------------------------------------------------------------------------------

int Terrain::FindTile(const TypeCode code, const bool add) {
    bool added = false;
    const int index = tileList_.Find(TileTable(), code, add, added);
    if (added) customTiles_ = 1;
    return index;
}

int Terrain::SetTileList(const std::vector<TypeCode>& codes, CompoundUndoAction* const undo) {
    std::vector<TypeCode> current;
    GetTileCodes(current);
    if (current == codes) return 0;
    if (undo != nullptr) undo->Add(std::make_unique<TileListUndoAction>(*this, current, codes));

    const std::vector<TerrainTile> oldTiles = tileList_.Take();
    ClearTileList();
    for (const TypeCode code : codes) AddTile(code);
    RemapTiles(oldTiles, codes);
    RebuildCliffTypesForTiles();

    blight_.ChooseBlightTile(true);
    MarkAllChunks(kChangeEverything);
    editorNotifications_ |= 1;
    modified_ = 1;
    return 1;
}

void Terrain::RemapTiles(const std::vector<TerrainTile>& oldTiles, const std::vector<TypeCode>& requested) {
    const auto count = static_cast<int>(tileList_.Tiles().size());
    std::vector<int> remap(oldTiles.size(), -1);
    for (std::size_t i = 0; i < oldTiles.size() && TileTable() != nullptr && count > 0; ++i) {
        // The replacement is an index of the request; a requested tile whose texture did not load
        // is not in the list, so the tile is found by its code.
        const int index = TileTable()->PickReplacement(oldTiles[i].code, requested);
        remap[i] = index >= 0 && static_cast<std::size_t>(index) < requested.size()
                       ? FindTile(requested[static_cast<std::size_t>(index)], false)
                       : -1;
    }
    for (TerrainCell& cell : grid_.Cells()) {
        const std::uint8_t t = cell.TileIndex();
        if (t == kNoTile) continue;
        if (t < remap.size() && remap[t] != -1) {
            cell.SetTileIndex(static_cast<std::uint8_t>(remap[t]));
        } else if (t >= count) {
            cell.SetTileIndex(0);
        }
    }
}

void Terrain::RebuildCliffTypesForTiles() {
    const std::vector<TypeCode> oldCliffs = cliffs_.Codes();
    ClearCliffTypes();
    const CliffDataTable* const cliffs = GetCliffDataTable();
    if (cliffs == nullptr) return;
    for (int n = 0; n < cliffs->GetRowCount(); ++n) {
        const TypeCode code = cliffs->GetCodeAt(n);
        const TypeCode ground = cliffs->GetTileCode(code, true);
        const bool listed = std::any_of(tileList_.Tiles().begin(), tileList_.Tiles().end(),
                                        [ground](const TerrainTile& tile) { return tile.code == ground; });
        if (listed) FindOrAddCliffType(code, true);
    }
    // Each old cliff type goes to the first new one of the same class text, else to the first.
    std::vector<int> remap(oldCliffs.size(), 0);
    for (std::size_t i = 0; i < oldCliffs.size(); ++i) {
        char oldClass[260] = "";
        cliffs->GetStringField7(oldCliffs[i], oldClass, sizeof oldClass);
        for (std::size_t j = 0; j < CliffTypes().size(); ++j) {
            char newClass[260] = "";
            cliffs->GetStringField7(CliffTypes()[j].code, newClass, sizeof newClass);
            if (std::strcmp(oldClass, newClass) == 0) {
                remap[i] = static_cast<int>(j);
                break;
            }
        }
    }
    for (TerrainCell& cell : grid_.Cells()) {
        const std::uint8_t c = cell.CliffIndex();
        if (c >= oldCliffs.size()) continue;
        cell.SetCliffIndex(remap[c]);
    }
}

void Terrain::SetTileset(const char letter, const int custom) {
    customTiles_ = custom;
    tilesetLetter_ = letter;
    if (custom == 0) ApplyTilesetTiles(letter);
}

void Terrain::ApplyTilesetTiles(const char letter) {
    std::vector<TypeCode> codes;
    if (TileTable() != nullptr)
        TileTable()->CollectTilesOfTileset(TileTable()->GetTilesetIndex(letter), codes);
    if (codes.size() > kMaxTiles) codes.resize(kMaxTiles);
    SetTileList(codes, nullptr);
}

void Terrain::ReloadTilesetArt() {
    water_.SetUpWater(true);
    blight_.LoadBlightTexture();
    MarkAllChunks(kChangeArt);
}

void Terrain::ChooseTileset() {
    if (tilesetLetter_ != 0 || TileTable() == nullptr || TileTable()->GetTilesetCount() == 0) return;
    // The tileset that owns most of the tiles; the first on a tie (and for an empty list).
    int best = 0;
    int bestCount = -1;
    for (int index = 0; index < TileTable()->GetTilesetCount(); ++index) {
        const int count =
            static_cast<int>(std::count_if(tileList_.Tiles().begin(), tileList_.Tiles().end(), [&](const TerrainTile& t) {
                return t.code != 0 && TileTable()->GetTileTilesetIndex(t.code) == index;
            }));
        if (count > bestCount) {
            best = index;
            bestCount = count;
        }
    }
    tilesetLetter_ = TileTable()->GetTilesetLetter(best);
    std::vector<TypeCode> defaults;
    TileTable()->CollectTilesOfTileset(best, defaults);
    std::vector<TypeCode> current;
    GetTileCodes(current);
    customTiles_ = defaults == current ? 0 : 1;
}

// --- The brush ---------------------------------------------------------------------------------------

TerrainUndoAction* Terrain::AppendUndoAction(CompoundUndoAction* const group) {
    if (group == nullptr) return nullptr;
    auto owned = std::make_unique<TerrainUndoAction>();
    TerrainUndoAction* const action = owned.get();
    group->Add(std::move(owned));
    return action;
}

bool Terrain::CollectBrushPoints(const Vector3& position, const int size, const bool round,
                                 std::vector<BrushPoint>& out) const {
    out.clear();
    const TerrainCell* const centre = grid_.CellAt(grid_.GetNearestCellIndex(position));
    if (centre == nullptr) return false;
    const auto c = static_cast<std::int32_t>(centre->Number() % static_cast<std::uint32_t>(grid_.Width() + 1));
    const auto r = static_cast<std::int32_t>(centre->Number() / static_cast<std::uint32_t>(grid_.Width() + 1));
    const std::int32_t reach = std::max(size, 1) - 1;
    for (std::int32_t col = std::max(0, c - reach); col <= std::min(c + reach, grid_.Width()); ++col) {
        for (std::int32_t row = std::max(0, r - reach); row <= std::min(r + reach, grid_.Height()); ++row) {
            const auto dc = static_cast<float>(col - c);
            const auto dr = static_cast<float>(row - r);
            float distance = std::sqrt(dc * dc + dr * dr);
            if (size > 1) distance /= static_cast<float>(size - 1);
            if (round && distance > 1.0f) continue;
            out.push_back({col, row, distance});
        }
    }
    return true;
}

void Terrain::PaintTiles(const TypeCode code, const int variation, const int size, const bool square,
                         const Vector3& position, CompoundUndoAction* const undo, const bool invert) {
    if (code == 0) return;
    const bool boundary = code == names::kNoGroundTile;
    Vector3 at = position;
    if (boundary) {
        const float half = names::kTerrainCellSize / 2.0f;
        at = {at.x - half, at.y - half, at.z - half};
    }
    std::vector<BrushPoint> points;
    if (!CollectBrushPoints(at, size, !square, points)) return;
    int tile = -1;
    if (!boundary) {
        // A full list takes no further tile: nothing is painted rather than "no tile".
        tile = FindTile(code, true);
        if (tile < 0) return;
    }
    TerrainUndoAction* const action = AppendUndoAction(undo);
    bool mark = !invert;
    if (platform::objects::IsModifierKeyDown(kBoundaryInvertKey) != 0) mark = !mark;
    std::vector<TerrainChunk*> chunks;
    for (const BrushPoint& p : points) {
        const TerrainCell& cell = *grid_.GetCellAt(p.col, p.row);
        if (cell.Has(kCellSkipTileBrush)) continue;
        TerrainCell record = cell;
        if (boundary) {
            record.SetFlag(kCellBoundary, mark);
        } else {
            record.SetTileIndex(static_cast<std::uint8_t>(tile));
            const int chosen = variation == -1 ? PickTileVariation() : variation;
            record.variation = static_cast<std::uint8_t>((record.variation & 0xE0) | (chosen & 0x1F));
            record.SetFlag(kCellBlight, false);
        }
        const auto point = static_cast<std::int32_t>(record.Number());
        SetCellWithUndo(point, record, action, kChangeTiles);
        grid_.CollectChunksAroundCell(point, chunks, 0);
    }
    if (boundary) {
        for (TerrainChunk* const chunk : chunks) chunk->changeMask |= kChangeBoundary;
        shadows_.MarkBoundaryTexelsInList(chunks);
    }
    blight_.RemoveInvalidBlight(chunks, undo);
    pathing_.UpdatePathingInList(chunks);
}

int Terrain::TileAcceptsGroundEffectAt(const Vector3& point) const {
    const TerrainCell* const cell = grid_.CellAt(grid_.GetCellIndexAt(point));
    if (cell == nullptr) return 0;
    const auto n = static_cast<std::int32_t>(cell->Number());
    return TileAcceptsGroundEffect(n % (grid_.Width() + 1), n / (grid_.Width() + 1));
}

int Terrain::TileAcceptsGroundEffect(const std::int32_t col, const std::int32_t row) const {
    const TerrainCell* const cell = grid_.GetCellAt(col, row);
    if (cell == nullptr || cell->Has(kCellBlight) || cell->TileIndex() >= tileList_.Tiles().size()) return 0;
    const TypeCode code = tileList_.Tiles()[cell->TileIndex()].code;
    return TileTable() != nullptr && code != 0 && TileTable()->GetIntField4(code) != 0 ? 1 : 0;
}

// --- Whole-map commands ------------------------------------------------------------------------------

void Terrain::RotateTileIndices(const int delta) {
    const auto count = static_cast<int>(tileList_.Tiles().size());
    for (TerrainCell& cell : grid_.Cells()) {
        // "No tile" stays: the boundary command finds those cells later.
        if (cell.TileIndex() == kNoTile) continue;
        int t = cell.TileIndex() + delta;
        if (t < 0) t += count;
        if (t >= count) t -= count;
        cell.SetTileIndex(static_cast<std::uint8_t>(t & 0x0F));
    }
    modified_ = 1;
    MarkAllChunks(kChangeEverything);
}

void Terrain::ReplaceTileIndex(const int from, const int to) {
    for (TerrainCell& cell : grid_.Cells()) {
        if (cell.TileIndex() == from) cell.SetTileIndex(static_cast<std::uint8_t>(to & 0x0F));
    }
    modified_ = 1;
    MarkAllChunks(kChangeEverything);
}

void Terrain::RerollTileVariations() {
    for (TerrainCell& cell : grid_.Cells()) {
        if (cell.TileIndex() >= tileList_.Tiles().size()) continue;
        cell.variation = static_cast<std::uint8_t>((cell.variation & 0xE0) | (PickTileVariation() & 0x1F));
    }
    MarkAllChunks(kChangeEverything);
    modified_ = 1;
}

void Terrain::MarkNoTileCellsAsBoundary() {
    for (TerrainCell& cell : grid_.Cells()) {
        if (cell.TileIndex() == kNoTile) cell.SetFlag(kCellBoundary, true);
    }
    SetVisibilitySource(nullptr);
    modified_ = 1;
}

}  // namespace tessera
