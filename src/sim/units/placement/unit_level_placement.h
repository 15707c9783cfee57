#pragma once
// A unit tied to the path map: whether it can move now, the placement of a unit at a point so
// that a structure stays on the cell level it came from, and the rebinding of a unit's position to
// the level it stands on.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "pathing/path_grid.h"

namespace tessera {

class Unit;

// What a structure's placement keeps to: its type, its owner and the cell level.
struct UnitPlacementContext {
    TypeCode typeCode = 0;
    std::int32_t owner = 0;
    std::int32_t level = -1;
};

// The unit has a move ability and that ability lets it move now (respectHold, checkSleep).
bool UnitCanMove(const Unit& unit, bool respectHold, bool checkSleep);

// The cell test of a structure's placement: the building placement test accepts the type there for
// the context's owner, and the cell (grid units) is at the context's level.
bool KeepLevelPlacementTest(std::int32_t column, std::int32_t row, void* context);

// The placement operation of a unit: places it at (x, y), after a search for a free point
// (searchUseBody: a square of its size) and snapped to its footprint, and writes the point back.
// A structure is taken out of the world while it moves (its hide operation with mode) and keeps
// to `level` (-1: the level under the point) unless a test is given; its footprint is lifted
// while it moves and stamped again where it lands, where it is shown and registered again, its
// type splat made anew and its model placed unless it can walk. Every unit then has its position refreshed,
// tells the world and the view, and its attack and "Ambt" abilities look again.
void PlaceUnitAtPoint(Unit& unit, Real& x, Real& y, std::int32_t mode, bool searchUseBody, std::int32_t level,
                      CellFilterFunction test = nullptr, void* testContext = nullptr);

// A structure's position takes no cell test; any other unit's keeps to cells of the level it
// stands on now. Answers the refreshed world position.
Vector3 RebindUnitToLevel(Unit& unit);
// After a load: the level test goes back on a position whose saved cell filter names a level, so
// that its walks keep to the cells they kept to before the save.
void RestoreUnitLevelBinding(Unit& unit);

}  // namespace tessera
