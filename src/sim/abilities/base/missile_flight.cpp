/*
 * Works out where on its arc a missile is drawn and which way it faces. The point and the axes of
 * a targeted missile come from the same run fraction, end point and arc rise, so position and tilt
 * agree. The end point is read from the target unit at each call, so the course bends after a unit
 * that moves. A missile on a route takes its axes from the two ends of its present leg.
 */
#include "sim/abilities/base/missile_flight.h"

#include "base/real_math.h"
#include "base/vector_routines.h"
#include "object/moving_point_ref.h"
#include "sim/abilities/base/arc_missiles.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"

namespace tessera {

namespace {

// How far the flight has run, in [0, 1].
Real FlightFraction(const TargetMissile& missile) {
    // A landed missile stays where its flight ended while its death animation plays.
    if (MissileHasLanded(missile)) return Real(1);
    return TimerRunFraction(missile.timer);
}

// Without a unit behind the reference, as after a miss, the aim point is used as it stands:
// MissileLaunch has already added the impact height to it.
Vector3 EndPoint(const TargetMissile& missile) {
    const auto* const target =
        dynamic_cast<const Unit*>(MovingPointRef(missile.targetRef.Handle()).GetOwnerAgent());
    if (target == nullptr) return missile.aimPoint;
    Vector3 at = GetUnitViewPosition(*target).point;
    at.z += kMissileImpactHeight;
    return at;
}

// Artillery is lobbed high.
Real ArcRise(const TargetMissile& missile) {
    return dynamic_cast<const ArcMissile*>(&missile) != nullptr ? kArtilleryArcRise : kMissileArcRise;
}

Real GroundDistance(const Vector3& a, const Vector3& b) {
    const Real dx = b.x - a.x;
    const Real dy = b.y - a.y;
    return RealSqrt(dx * dx + dy * dy);
}

// Forward along the course, left and up as rows; upright around the ground direction when the
// course is vertical (or none).
std::array<float, 9> CourseAxes(const Vector3& course) {
    Vector3 forward = Normalize(course);
    const Vector3 worldUp{0, 0, 1};
    Vector3 left = Normalize(Cross(worldUp, forward));
    // A vertical or zero course has no cross product with world up. The fixed axes chosen here
    // make up come out as (0, 0, 1).
    if (left == Vector3{}) {
        forward = Vector3{1, 0, 0};
        left = Vector3{0, 1, 0};
    }
    const Vector3 up = Cross(forward, left);
    return {forward.x, forward.y, forward.z, left.x, left.y, left.z, up.x, up.y, up.z};
}

}  // namespace

Real TimerRunFraction(const TimerMember& timer) {
    if (!timer.IsScheduled()) return Real(1);
    const Real period = timer.GetPeriod();
    // The negated test also catches a period that is not a number, and it keeps the division below
    // from dividing by zero.
    if (!(period > kRealZero)) return Real(1);
    const Real left = timer.GetRemaining() / period;
    // With 0.5 left of a period of 2 the result is 0.75. More time left than the period counts as
    // not yet started.
    return left < kRealZero ? Real(1) : left > Real(1) ? kRealZero : Real(1) - left;
}

Vector3 MissileFlightPoint(const TargetMissile& missile) {
    const Real f = FlightFraction(missile);
    const Vector3 from = missile.launchPoint;
    const Vector3 to = EndPoint(missile);
    // The factor 4f(1 - f) is 0 at both ends and 1 halfway: over 1000 units of ground the top
    // stands 100 above the line, or 350 for artillery.
    const Real rise = ArcRise(missile) * GroundDistance(from, to) * Real(4) * f * (Real(1) - f);
    return {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f + rise};
}

std::array<float, 9> MissileFlightAxes(const TargetMissile& missile) {
    const Real f = FlightFraction(missile);
    const Vector3 from = missile.launchPoint;
    const Vector3 to = EndPoint(missile);
    // The course's direction: the line's, tilted by the arc's slope at f.
    const Real slope = ArcRise(missile) * GroundDistance(from, to) * Real(4) * (Real(1) - Real(2) * f);
    // The slope is the derivative of MissileFlightPoint's rise by f, so the two formulas must
    // change together. Over 1000 units at a rise of 0.1 it is 400 at launch, 0 halfway and -400 at
    // the end.
    return CourseAxes(Vector3{to.x - from.x, to.y - from.y, to.z - from.z + slope});
}

std::array<float, 9> PathMissileAxes(const PointMissile& missile) {
    const std::int32_t last = missile.route.count - 1;
    if (last < 1) return CourseAxes(Vector3{});
    // Keeps leg + 1 inside the route: with four points last is 3, so a leg of 3 becomes 2 and the
    // axes follow points 2 and 3.
    const std::int32_t leg = missile.leg < last ? missile.leg : last - 1;
    const Vector3& from = missile.route.points[static_cast<std::size_t>(leg)];
    const Vector3& to = missile.route.points[static_cast<std::size_t>(leg + 1)];
    return CourseAxes(Vector3{to.x - from.x, to.y - from.y, to.z - from.z});
}

}  // namespace tessera
