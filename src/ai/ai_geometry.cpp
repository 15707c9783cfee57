/*
 * Reads the ground points of units and widgets and measures between them, as a squared world
 * distance or as a grid length.
 */
#include "ai/ai_geometry.h"

#include "ai/ai_way_trace.h"

#include "base/real_math.h"
#include "object/map_rect.h"
#include "sim/units/core/unit.h"

namespace tessera {

Vector2 UnitPoint(const Unit& unit) {
    const Vector3 point = unit.GetPositionRef()->GetPosition();
    return {point.x, point.y};
}

Vector2 WidgetPoint(Widget& widget) {
    const MovingPointRef* const position = widget.PositionPoint();
    if (position == nullptr) return {kRealZero, kRealZero};
    const Vector3 point = position->GetPosition();
    return {point.x, point.y};
}

Real SquaredDistance(const Vector2& a, const Vector2& b) {
    return Vector2::Subtract(a, b).LengthSquared();
}

std::int32_t WayLength(const Vector2& a, const Vector2& b, const std::int32_t limit) {
    return WalkLength(a, b, limit);
}

std::int32_t LineLength(const Vector2& a, const Vector2& b, const std::int32_t limit) {
    const Real length = WorldToGrid(RealSqrt(SquaredDistance(a, b)));
    // The limit is tested before the fraction is dropped: 335 world units are about 10.47, which
    // fails a limit of 10 but gives 10 under a limit of 11.
    if (!(length <= static_cast<Real>(limit)) || !StraightLineOpen(a, b)) return -1;
    return static_cast<std::int32_t>(length);
}

}  // namespace tessera
