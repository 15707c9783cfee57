// The map document's part of a whole-map save: the save itself (map_save.h), the map strings the
// information refers to while the parts are written, and the information as the map file stores it.

#include "editor/document/map_document.h"

#include <array>

#include "editor/document/document_names.h"
#include "editor/document/document_triggers.h"
#include "editor/document/map_save.h"
#include "world/map/map_info.h"
#include "world/map/map_strings.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_camera_bounds.h"
#include "world/terrain/terrain_grid.h"
#include "world/terrain/terrain_tile_list.h"

namespace tessera {

namespace {

// FillMapInfo sets or clears this bit from the terrain's tile list, so a value already in the
// document's information doesn't survive a save.
constexpr std::uint32_t kCustomTilesFlag = 0x8;
// The map passes the checks of a plain melee map.
constexpr std::uint32_t kMapInfoMeleeFlag = 0x4;

}  // namespace

bool MapDocument::Save(const char* const mapFile) {
    return SaveMapFile(*this, mapFile, StandardMapSaveSteps());
}

// Writes the map without changing whether the document counts as modified: the flag is read before
// the save and put back after it, whether or not the save succeeded.
bool MapDocument::SaveKeepingState(const char* const mapFile) {
    const bool modified = IsModified();
    const bool saved = Save(mapFile);
    SetModified(modified);
    return saved;
}

// Starts from no marks at all, so it has to run before ConvertNameStrings(0), whose marks for
// player and force names it would otherwise clear. Fields that hold plain text parse to a negative
// id and mark nothing.
void MapDocument::MarkStringsInUse() {
    MapStrings& strings = Strings();
    strings.ClearInUse();
    MapInfo& info = Info();
    const auto mark = [&strings](const char* const field) {
        const std::int32_t id = MapStrings::ParseReference(field);
        if (id >= 0) strings.SetInUse(id, 1);
    };
    for (const char* const field : {info.name, info.suggestedPlayers, info.text97, info.description})
        mark(field);
    for (const MapTextScreen* const screen : {&info.screenA, &info.screenB}) {
        mark(screen->title);
        mark(screen->subtitle);
        mark(screen->text);
    }
    if (const DocumentTriggers* const triggers = Triggers()) triggers->MarkStringsInUse();
}

// A nonzero direction turns references in the player and force names back into text, in place.
// Zero stores each name as a map string and marks it in use, since MarkStringsInUse doesn't visit
// these names.
void MapDocument::ConvertNameStrings(const int direction) {
    MapStrings& strings = Strings();
    MapInfo& info = Info();
    const auto convert = [&](char* const name, const std::size_t size) {
        if (direction != 0) {
            strings.ResolveReference(name, size);
            return;
        }
        // Store is given the name field itself, so the text comes from a separate copy and the two
        // arguments never overlap.
        const std::string plain = name;
        const std::int32_t id = strings.Store(name, plain.c_str(), true, size, false);
        if (id >= 0) strings.SetInUse(id, 1);
    };
    for (MapPlayer& player : info.players) convert(player.name, sizeof player.name);
    for (MapForce& force : info.forces) convert(force.name, sizeof force.name);
}

// Works on a copy, so the document's own information keeps its old bounds and flags.
void MapDocument::FillMapInfo(MapInfo& out) {
    out = Info();
    Terrain& terrain = GetTerrain();
    const TerrainCameraBounds& bounds = terrain.CameraBounds();
    for (int k = 0; k < 4; ++k) {
        const std::array<float, 2>& corner = bounds.GetCameraBoundsCorner(k);
        out.cameraBounds[document_names::kInfoCornerOfTerrainCorner[k]] = {corner[0], corner[1]};
    }
    const TerrainCellRect inset = bounds.GetInsetBounds();
    const TerrainGrid& grid = terrain.Grid();
    // The inset and the margins add up to the grid: with 64 columns and an inset from 6 to 59, the
    // playable width is 53, the left margin 6 and the right margin 5.
    out.playableWidth = inset.maxCol - inset.minCol;
    out.playableHeight = inset.maxRow - inset.minRow;
    out.marginLeft = inset.minCol;
    out.marginBottom = inset.minRow;
    out.marginRight = grid.Width() - inset.maxCol;
    out.marginTop = grid.Height() - inset.maxRow;
    out.flags |= kMapInfoMarginBoundsFlag;
    if (RunMapChecks())
        out.flags |= kMapInfoMeleeFlag;
    else
        out.flags &= ~kMapInfoMeleeFlag;
    if (terrain.TileList().HasCustomTiles())
        out.flags |= kCustomTilesFlag;
    else
        out.flags &= ~kCustomTilesFlag;
    out.tilesetLetter = static_cast<std::uint8_t>(terrain.TileList().TilesetLetter());
}

}  // namespace tessera
