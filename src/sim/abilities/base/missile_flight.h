#pragma once
// Where a flying missile is drawn: from its launch point towards its target (or the point it aims
// at after a miss) as far as its flight timer has run, on a low arc, facing along its course. The
// view asks each frame; nothing here changes the missile, and the simulation never asks.

#include <array>

#include "base/real.h"
#include "base/vector3.h"

namespace tessera {

class PointMissile;
class TargetMissile;
class TimerMember;

// The height a missile leaves its source at, and the height above its target's feet it hits.
inline constexpr float kMissileLaunchHeight = 40.0f;
inline constexpr float kMissileImpactHeight = 30.0f;
// The arc's top stands this fraction of the ground distance above the straight line.
inline constexpr float kMissileArcRise = 0.1f;
inline constexpr float kArtilleryArcRise = 0.35f;

// How far a flight's timer has run, in [0, 1]: 1 once it is not running (or runs for no time).
Real TimerRunFraction(const TimerMember& timer);
// The flight point: the launch point at its start, the target's impact point at its end.
Vector3 MissileFlightPoint(const TargetMissile& missile);
// The flight's axes as rows: forward along the course, left, and up; upright around the ground
// direction when the course is vertical.
std::array<float, 9> MissileFlightAxes(const TargetMissile& missile);
// The axes of a missile flying a route: along the leg it is on (the last one once it has ended).
std::array<float, 9> PathMissileAxes(const PointMissile& missile);

}  // namespace tessera
