#pragma once
// The running game's warp table (the world engine's) as the waygates and the saved game reach it.

#include "base/real.h"
#include "pathing/path_grid.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class WarpRegionTable;

// Null without an object world.
WarpRegionTable* GameWarpRegions();

// The cells whose centres lie inside the world rectangle (corners in any order).
CellRect WarpCellsOfWorldRect(Real minX, Real minY, Real maxX, Real maxY);

// The table as a saved game's part; loading refuses a damaged one and keeps the table.
bool SaveWarpRegions(platform::objects::MemoryStream& stream);
bool LoadWarpRegions(platform::objects::MemoryStream& stream);

}  // namespace tessera
