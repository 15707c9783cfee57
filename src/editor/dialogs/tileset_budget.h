#pragma once
// The budget of ground tile slots a map's own tile list spends: each tile takes one slot, or two
// when its texture holds the extra variations, and the list may take 12 in all. Tiles a cliff type
// uses belong to their cliffs: they are never removed, added or replaced by hand.

#include <functional>
#include <vector>

#include "base/type_code.h"

namespace tessera {

inline constexpr int kTileSlotBudget = 12;

class TilesetBudget {
  public:
    using SlotCount = std::function<int(TypeCode)>;
    using IsCliffTile = std::function<bool(TypeCode)>;

    TilesetBudget(SlotCount slotCount, IsCliffTile isCliffTile)
        : slotCount_(std::move(slotCount)), isCliffTile_(std::move(isCliffTile)) {}

    // The tile tables' answers: the texture's layout and the first cliff naming the tile.
    static TilesetBudget FromTables();

    int SlotsOf(TypeCode code) const;
    bool IsCliff(TypeCode code) const { return isCliffTile_ && isCliffTile_(code); }
    int Used(const std::vector<TypeCode>& tiles) const;
    int Left(const std::vector<TypeCode>& tiles) const { return kTileSlotBudget - Used(tiles); }

    // selected: the map list's selected index (-1 none); available: the chosen tile (0 none).
    static bool CanMoveUp(int selected) { return selected > 0; }
    static bool CanMoveDown(const std::vector<TypeCode>& tiles, int selected);
    bool CanRemove(const std::vector<TypeCode>& tiles, int selected) const;
    bool CanAdd(const std::vector<TypeCode>& tiles, TypeCode available) const;
    bool CanReplace(const std::vector<TypeCode>& tiles, int selected, TypeCode available) const;

  private:
    bool Addable(const std::vector<TypeCode>& tiles, TypeCode available) const;

    SlotCount slotCount_;
    IsCliffTile isCliffTile_;
};

}  // namespace tessera
