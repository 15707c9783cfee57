#pragma once
// The widget side of building footprints: the quarter turn a footprint is snapped, stamped and
// measured in, the units a newly stamped footprint orders out of its rectangle (each to the
// nearer side, jittered by a synchronized random stream), and the test whether a unit's ground
// overlaps a footprint's rectangle.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "pathing/path_grid.h"
#include "pathing/vector2.h"
#include "platform/objects/ref_object.h"

namespace tessera {

class Unit;
class Widget;

// 0, 1 and 2 for a facing within 0.001 of 0, pi/2 and pi (radians); 3 for any other facing,
// whether near 3 pi/2 or between two quarters.
std::int32_t FootprintQuarterOfFacing(Real facing);

// The running game's stream of the jitters of units pushed out of footprints and spawn points.
inline constexpr std::uint32_t kPlacementStream = 10;

// range x a uniform value in [0, 1) from the running game's stream (its next value's low 23 bits
// as the fraction of a float in [1, 2), less 1); 0 without a game. Answers out.
Real& RandomRealScaled(Real& out, const Real& range, std::uint32_t stream);

// Where a unit at `at` leaves the rectangle {y0 = min y, x0 = min x, y1 = max y, x1 = max x}: out
// of the nearer pair of sides (up or down on a tie), past the nearer side of the pair (the max
// side on a tie), `clearance` beyond it, jittered by (jx, jy) along and away from the side.
Vector2 PushOutPoint(const Vector2& at, const GridRect& rect, Real clearance, Real jx, Real jy);

// Orders the units standing in the rectangle out of it, in handle order: each draws its two
// jitters (128 x a uniform value each, x then y) and, unless it is computer controlled (flag 0x4),
// is given a move order to its push-out point for its owner, interrupting what it does, when the
// move is allowed there. The widget itself and flying units in the air (not held down by a
// positive height lock) are left alone and draw nothing.
void PushUnitsOutOfRect(const Widget* widget, const GridRect& rect, std::uint32_t stream = kPlacementStream);

// True when the two world rectangles {min y, min x, max y, max x} overlap with a positive area on
// both axes; touching edges do not count.
bool RectsOverlap(const GridRect& a, const GridRect& b);

// The kinds of widget (target type bits) that take up a footprint's ground: ground units and
// structures. Flying units pass over it.
inline constexpr std::uint32_t kGroundTakingKinds = 0x2 | 0x8;

// The ground units and structures whose occupied ground overlaps the rectangle, in handle order
// (the first only with stopAtFirst), each held by a counted reference.
std::vector<platform::objects::RefPtr<Unit>> UnitsOnRect(const GridRect& rect, bool stopAtFirst);

// A widget's clean-up before it goes: its state is updated from its state query, the raised
// surface it registered (a unit's raisedSurfaceEntry) leaves the world, and it gives up its model.
void WidgetCleanup(Widget& widget);

}  // namespace tessera
