/*
 * Decides whether a tile may be moved, removed, added or replaced in a map's tile list, from the
 * slots the list spends. The two lookups come in as functions; the ones FromTables makes fetch
 * their data table at each call and answer one slot, or not a cliff's, without it. The checks
 * change nothing: the caller edits the list.
 */
#include "editor/dialogs/tileset_budget.h"

#include <algorithm>

#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"

namespace tessera {

TilesetBudget TilesetBudget::FromTables() {
    return TilesetBudget(
        [](const TypeCode code) {
            TileDataTable* const table = GetTileDataTable();
            return table != nullptr ? table->GetTextureLayout(code) : 1;
        },
        [](const TypeCode code) {
            const CliffDataTable* const cliffs = GetCliffDataTable();
            return cliffs != nullptr && cliffs->FindCliffForTile(code) != 0;
        });
}

int TilesetBudget::SlotsOf(const TypeCode code) const {
    // Only a layout of exactly 2 costs two slots; other values, and a budget without a lookup,
    // count as one.
    return slotCount_ && slotCount_(code) == 2 ? 2 : 1;
}

int TilesetBudget::Used(const std::vector<TypeCode>& tiles) const {
    int used = 0;
    for (const TypeCode code : tiles) used += SlotsOf(code);
    return used;
}

bool TilesetBudget::CanMoveDown(const std::vector<TypeCode>& tiles, const int selected) {
    return selected >= 0 && selected + 1 < static_cast<int>(tiles.size());
}

bool TilesetBudget::CanRemove(const std::vector<TypeCode>& tiles, const int selected) const {
    return selected >= 0 && selected < static_cast<int>(tiles.size()) &&
           !IsCliff(tiles[static_cast<std::size_t>(selected)]);
}

bool TilesetBudget::Addable(const std::vector<TypeCode>& tiles, const TypeCode available) const {
    return available != 0 && std::find(tiles.begin(), tiles.end(), available) == tiles.end() &&
           !IsCliff(available);
}

bool TilesetBudget::CanAdd(const std::vector<TypeCode>& tiles, const TypeCode available) const {
    return Addable(tiles, available) && Left(tiles) >= SlotsOf(available);
}

bool TilesetBudget::CanReplace(const std::vector<TypeCode>& tiles, const int selected,
                               const TypeCode available) const {
    if (!CanRemove(tiles, selected) || !Addable(tiles, available)) return false;
    const TypeCode current = tiles[static_cast<std::size_t>(selected)];
    // The outgoing tile's slots are freed first: at 11 used, a two-slot tile for a one-slot one
    // gives 11 - 1 + 2 = 12 and fits.
    return Used(tiles) - SlotsOf(current) + SlotsOf(available) <= kTileSlotBudget;
}

}  // namespace tessera
