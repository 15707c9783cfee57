#pragma once
// What every missile of an ability does: it takes the hit it carries from its launch record, flies
// from its source to its target (or to where the target stood, after a miss by height), and deals
// the hit when it lands on what it aimed at. The attack's missiles and the spells' go through the
// same operations.

#include <cstdint>

#include "base/real.h"
#include "base/vector3.h"
#include "sim/abilities/base/missile_launch_record.h"

namespace tessera {

class MissileBase;
class TargetMissile;
class Unit;
class Widget;
struct DamageInfo;

// The missile's own timer event: it has arrived.
inline constexpr std::uint32_t kMissileArrivalEvent = 0xD01C1;

// The missile takes the hit it carries from the record.
void MissileInit(MissileBase& missile, const MissileLaunchRecord& record);
// The launch towards the record's target: an attack's roll for the miss by height first (a missed
// missile shows the miss text over its source and flies on without its target), then the flight.
void MissileLaunch(TargetMissile& missile, const MissileLaunchRecord& record);
// The flight from the record's launch point to its target point, which lasts the distance over the
// record's speed and ends with the arrival event. A flight that cannot be timed (no speed) is
// reported and ends at once, so that the missile still lands its hit.
void MissileStartFlight(TargetMissile& missile, const MissileLaunchRecord& record);

// The hit the missile carries, times the multiplier, as it lands on the target: a target immune to
// damage takes only what armor applies to (without a target: the hit as carried). Answers the
// record without dealing it.
DamageInfo MissileImpactRecord(const MissileBase& missile, const Widget* target, Real multiplier);
// Deals that hit to the target (a unit through its damage operation). Answers 1.
std::int32_t MissileImpact(MissileBase& missile, Widget& target, Real multiplier);
// The missile's hit on the target it aimed at, when the target is still there: MissileImpact with
// multiplier 1. False when nothing was hit.
bool MissileTargetHit(MissileBase& missile, Widget* target);
// The hit on a unit: a live unit in the world takes it; a dead one, or one out of the world, does
// not. False when nothing was hit.
bool MissileHitUnit(MissileBase& missile, Unit& unit);
// Where the missile comes down: its target's place, or for a missile without one the point it
// flies to, at the ground's height there.
Vector3 MissileGroundPoint(const TargetMissile& missile);

}  // namespace tessera
