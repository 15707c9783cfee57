#pragma once
// A building's footprint in the world: the free point a unit is placed at (snapped to its
// footprint), its move there, the stamping and lifting of its footprint's cells in the path grid's
// stamp layers (units standing on newly stamped cells are ordered out), and whether units stand
// on its ground.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "pathing/path_grid.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Unit;
class UnitFootprint;
class Widget;

// Null for a unit that is no structure; else its type's living footprint (alive) or dead one.
const UnitFootprint* GetWidgetFootprint(const Unit& unit, bool alive);
// The living footprint's rectangle at the unit's point in its facing quarter ({y, x, y, x} of the
// point for a dead unit or one without a footprint).
GridRect GetWidgetFootprintRect(const Unit& unit);
// The cell level under the unit.
std::int32_t GetWidgetTerrainLevel(const Unit& unit);

// Finds the free point nearest (x, y), clamped into the map, and writes it back (snapped to the
// type's living footprint in the widget's facing quarter); the widget does not move. With
// useBodySearch a square of the widget's size must be free, else one cell. Cells must pass the test
// (default: at `level`, -1 for the level under the point) and lie in rect (world units; default
// the area around the point). The widget's own ground does not count as taken. A unit looks for
// cells its movement type may stand on, any other widget (an item, a destructable) for cells a
// walker may; only units have footprints so far. False when nothing is free or the widget has no
// position (x and y unchanged).
bool FindWidgetPlacement(Widget& widget, Real& x, Real& y, bool useBodySearch, std::int32_t level = -1,
                         CellFilterFunction test = nullptr, void* testContext = nullptr,
                         const GridRect* rect = nullptr);
// Moves the widget to (x, y), clamped into the map, after a placement search when asked and
// snapped to its footprint (the quarter of `facing`, or of the widget's own facing for null);
// moveOption 0 moves it at once. Writes the final point back; nothing for a widget without a
// position.
void MoveWidgetTo(Widget& widget, Real& x, Real& y, bool search, bool searchUseBody, std::int32_t searchLevel,
                  CellFilterFunction searchTest, void* searchContext, std::int32_t moveOption,
                  const Real* facing);
// The placement operation of a widget that is no unit: a placement search (as FindWidgetPlacement)
// and the move there at once. Units are placed by PlaceUnitAtPoint (unit_level_placement.h).
void PlaceWidgetAtPoint(Widget& widget, Real& x, Real& y, bool useBodySearch, std::int32_t level = -1,
                        CellFilterFunction test = nullptr, void* testContext = nullptr);

// Stamps the footprint (living or dead) at the unit's snapped point once: the unit keeps a
// blocker until the footprint is lifted. A dead unit whose type has no dead footprint is left
// alone.
void PlaceWidgetFootprint(Unit& unit, bool alive);
// Drops the blocker and refreshes the footprint's rectangle; the stamped cells stay until
// ClearWidgetFootprintCells.
void LiftWidgetFootprint(Unit& unit, bool alive);
// Take the living footprint's stamps back, or stamp them again and order the units standing on
// them out (in handle order, drawing from the engine's random stream); both need a blocker.
void ClearWidgetFootprintCells(Unit& unit);
void StampWidgetFootprintCells(Unit& unit);
// While the unit is alive: its own body and its footprint are lifted out of (on) or back into the
// free-cell tests.
void SetWidgetOccupancyLifted(Unit& unit, bool on);

// Whether another unit's ground overlaps the living footprint laid at the unit's point.
bool IsWidgetFootprintBlocked(const Unit& unit);
// Those units, in handle order; empty when the type has no living footprint.
std::vector<platform::objects::RefPtr<Unit>> CollectUnitsOnWidgetFootprint(const Unit& unit);

}  // namespace tessera
