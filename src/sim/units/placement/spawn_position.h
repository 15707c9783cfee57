#pragma once
// The building placement test: whether a unit type (as a rule a building) may stand at one point
// for one player. It searches no other point: the point is snapped to the type's footprint and the
// footprint's cells are tested against the path flags the type forbids and requires, the widgets
// standing there, what the player sees, the buildings the player remembers (their ghosts), and for
// resource drop-off types the distance to gold mines. On request the player's own movable units
// standing on the footprint are ordered off it.
//
// A test with authoritative 0 (the building cursor's local preview) reads only and changes
// nothing: no order, no random draw, no handle.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Unit;

namespace placement_status {
inline constexpr OrderCheckStatus kAccepted = 0;
// A footprint cell lacks every flag of the required mask.
inline constexpr OrderCheckStatus kRequiredMissing = 60;
// A cell carries a forbidden flag or lies in a remembered building, or a blocker could not be
// ordered away; for a type without footprint, the point fails its path tests.
inline constexpr OrderCheckStatus kBlocked = 61;
// Accepted after at least one blocking unit was ordered to walk off the footprint.
inline constexpr OrderCheckStatus kBlockersOrderedAway = 62;
// A resource drop-off type near a gold mine (or, in a preview, the ghost of one).
inline constexpr OrderCheckStatus kNearGoldMine = 64;
// DropOffNearbyFilter: a drop-off unit is near.
inline constexpr OrderCheckStatus kNearDropOff = 65;
// A tested cell is unexplored for the player (fog-aware tests only).
inline constexpr OrderCheckStatus kUnexplored = 166;
}  // namespace placement_status

// How near a gold mine (or another drop-off) a drop-off type may not stand.
inline constexpr Real kDropOffMineDistance = 750.0f;

// The footprint rectangles of the standing structures whose footprints reach into the area (not the
// one given): no cell of a new structure may lie inside one. With player >= 0 only the player's own
// and those the player has seen (a local preview shows nothing of what the fog hides; the
// remembered buildings come from their ghosts).
struct GridRect;
std::vector<GridRect> StandingStructureRects(const GridRect& area, const Unit* except, std::int32_t player);
// Whether the point lies strictly inside one of the rectangles.
bool InsideAnyRect(const std::vector<GridRect>& rects, Real x, Real y);

// A filter of the placement test: answers a status for the type at the point, 0 to accept.
struct PlacementFilter {
    using Function = OrderCheckStatus (*)(TypeCode type, Real& x, Real& y, void* data);
    Function function = nullptr;
    void* data = nullptr;
};

// Runs the filters in order; the first nonzero answer is the answer (0 when all accept).
OrderCheckStatus RunPlacementFilters(TypeCode type, Real& x, Real& y,
                                     const std::vector<PlacementFilter>& filters);

// 64 when a unit with a mine ability ("Agmb" or below) stands within 750 of the point.
OrderCheckStatus GoldMineNearbyFilter(TypeCode type, Real& x, Real& y, void* data);
// 64 when the ghost of a mine stands within 750 of the point.
OrderCheckStatus GoldMineGhostNearbyFilter(TypeCode type, Real& x, Real& y, void* data);
// 65 when a unit of a resource drop-off type stands within 750 of the point; callers add it to
// their own filter lists.
OrderCheckStatus DropOffNearbyFilter(TypeCode type, Real& x, Real& y, void* data);

// What the test is asked.
struct SpawnPositionTest {
    // 1: the world as it is; 0: what the player knows (the local preview).
    bool authoritative = true;
    // The player's fog and remembered buildings count.
    bool fogAware = false;
    // The unit that will build or move there: never an obstacle, never ordered away.
    Unit* unit = nullptr;
    // -1: the local player.
    std::int32_t player = -1;
    // Widgets the player does not perceive do not block.
    bool hideUnseen = false;
    // Keep the units that block (the player's own movable units); the order-away needs them.
    bool collectBlockers = false;
    bool orderBlockersAway = false;
    // forbidden := (type's AND NOT forbidClear) OR forbidAdd; required likewise.
    std::uint8_t forbidClear = 0;
    std::uint8_t forbidAdd = 0;
    std::uint8_t requireClear = 0;
    std::uint8_t requireAdd = 0;
    const PlacementFilter* extraFilter = nullptr;
};

// Snaps (x, y) to the type's footprint (in the building facing's quarter) and answers whether the
// type may stand there; 0 and 62 accept.
OrderCheckStatus FindSpawnPosition(TypeCode type, Real& x, Real& y, const SpawnPositionTest& test);

}  // namespace tessera
