#pragma once
// Where the computer players' units stand and how far apart things are, for their choices.

#include <cstdint>

#include "base/real.h"
#include "pathing/vector2.h"

namespace tessera {

class Unit;
class Widget;

Vector2 UnitPoint(const Unit& unit);
// A widget's point; the origin for one without a position.
Vector2 WidgetPoint(Widget& widget);
Real SquaredDistance(const Vector2& a, const Vector2& b);
// The length of the way from a to b in path-grid units (32 world units, the unit the limits are
// given in), or -1 when none is within the limit: the straight line where it is open, else the
// walk round what blocks it (ai/ai_way_trace.h says what blocks).
std::int32_t WayLength(const Vector2& a, const Vector2& b, std::int32_t limit);
// The straight line's length alone, or -1 when it is longer than the limit or blocked.
std::int32_t LineLength(const Vector2& a, const Vector2& b, std::int32_t limit);

}  // namespace tessera
