#pragma once
// A missile that flies a route of points: from its launch point through each point of its path in
// turn at its speed, one leg after another on its step timer, and lands at the last point. The
// route, the leg and the timer are saved, so a missile saved on its way lands where and when the
// one that flew on lands.

#include <cstdint>
#include <span>

#include "base/vector3.h"
#include "sim/abilities/base/missile_launch_record.h"

namespace tessera {

class PointMissile;

// The step from one leg to the next, and the end of the route. The arrival and the removal of the
// missile range (missile_operations.h) stop the route first.
inline constexpr std::uint32_t kMissilePathStepEvent = 0xD01AA;

// The missile takes the hit it carries from the record (MissileInit) and flies from the record's
// launch point through the path's points at the record's speed. Points beyond the route's room are
// left out (reported); without points, or without speed, the route ends at once so that the
// missile still lands.
void PathMissileInit(PointMissile& missile, const MissileLaunchRecord& record, std::span<const Vector3> path);
// Stops the route where it is: the step timer is cancelled and the path reference released.
void MissileStopPath(PointMissile& missile);
// Routes the path's events: a step starts the next leg, the route's end stops the route and lands
// the missile, the arrival and the removal stop the route and go on to MissileOnEvent. Answers as
// MissileOnEvent does, and 1 for a step.
std::int32_t PathMissileOnEvent(PointMissile& missile, std::uint32_t event);
// Where the missile is on its route: on its leg as far as the step timer has run; the route's last
// point once it has ended.
Vector3 PathMissilePoint(const PointMissile& missile);

}  // namespace tessera
