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

class Agent;
class MissileBase;
class TargetMissile;
class Unit;
class Widget;
struct DamageInfo;

// The missile's own events. Its timer delivers the arrival when the flight ends, and the removal
// when its death animation has played; a path missile's steps arrive by the first and are cut
// short by the second. Every event of the missile range answers 1, the others 0.
inline constexpr std::uint32_t kMissileEventFirst = 0xD0196;
inline constexpr std::uint32_t kMissilePathArrivalEvent = 0xD0196;
inline constexpr std::uint32_t kMissileRemoveNowEvent = 0xD0198;
inline constexpr std::uint32_t kMissileArrivalEvent = 0xD019C;
inline constexpr std::uint32_t kMissileRemovalEvent = 0xD019F;
inline constexpr std::uint32_t kMissileEventLast = 0xD019F;
// The end of a flight along a path. Saved games of older builds also hold it as the arrival of a
// missile that follows its target: every missile lands by it.
inline constexpr std::uint32_t kMissilePathEndEvent = 0xD01C1;

// Routes an event of the missile range: the two arrivals and the path's end land the missile
// (MissileBase::MissileArrive), the two removals take it out of the world, the others do nothing.
// Answers 1 for every event of the range and for the path's end, and 0 for any other, which the
// caller handles itself.
std::int32_t MissileOnEvent(MissileBase& missile, std::uint32_t event);
// The end of a landed missile: it plays its death animation and leaves the world once the game
// constant's delay has run (the removal event). Restrictions that name it go at once, so that the
// units it hit may be picked again.
void MissileScheduleRemoval(MissileBase& missile);
// Cancels the missile's timer: neither its arrival nor its removal comes.
void MissileStopTimer(MissileBase& missile);
// Whether the missile has landed and waits for its removal.
bool MissileHasLanded(const MissileBase& missile);

// The missile's agent-word bit set when its launch record asks for the hit effect: its impact
// shows the source's hit effect on the target. Saved with the word.
inline constexpr std::uint32_t kMissileFlagShowsHitEffect = 0x2;

// The missile takes the hit it carries from the record, and the hit effect when the record asks
// for it.
void MissileInit(MissileBase& missile, const MissileLaunchRecord& record);
// The launch towards the record's target: an attack's roll for the miss by height first (a missed
// missile shows the miss text over its source and flies on without its target), then the flight,
// whose end point is kept inside the map.
void MissileLaunch(TargetMissile& missile, const MissileLaunchRecord& record);
// The launch of a missile that follows its target from the record without the attack's roll:
// MissileInit, the record's speed, and the flight to the target (none: to the record's point at
// the ground's height there).
void MissileHomingInit(TargetMissile& missile, const MissileLaunchRecord& record, Agent* target);
// The flight from the record's launch point to its target point, which lasts the distance over the
// record's speed and ends with the arrival event. A flight that cannot be timed (no speed) is
// reported and ends at once, so that the missile still lands its hit.
void MissileStartFlight(TargetMissile& missile, const MissileLaunchRecord& record);

// A hit that a missile or a beam carries to its target, and the damage record it makes there:
// times the multiplier, a target immune to damage takes only what armor applies to (without a
// target: the hit as carried), and a bonus this near 0 is none.
struct CarriedHit {
    Agent* source = nullptr;
    std::uint32_t damageKind = 0;
    std::uint32_t bonusKind = 0;
    Real damage = 0;
    Real bonusDamage = 0;
    std::uint32_t damageFlags = 0;
    std::uint32_t extraValue = 0;
    std::int32_t attackType = 1;
};
DamageInfo CarriedHitRecord(const CarriedHit& hit, const Widget* target, Real multiplier);
// The target takes the record (a unit through its damage operation); answers what it took.
Real DealCarriedHit(Widget& target, DamageInfo& info);

// The hit the missile carries, times the multiplier, as it lands on the target: a target immune to
// damage takes only what armor applies to (without a target: the hit as carried). Answers the
// record without dealing it.
DamageInfo MissileImpactRecord(const MissileBase& missile, const Widget* target, Real multiplier);
// Deals that hit to the target (a unit through its damage operation); a missile that shows its
// source's hit effect (kMissileFlagShowsHitEffect, an attack's) then lets the source's abilities
// hear what the hit dealt, as a blow of the attack does. Answers 1.
std::int32_t MissileImpact(MissileBase& missile, Widget& target, Real multiplier);
// The missile's hit on the target it aimed at, when the target is still there: MissileImpact with
// multiplier 1. False when nothing was hit.
bool MissileTargetHit(MissileBase& missile, Widget* target);
// The hit on a unit: a live unit in the world takes it unless one of its abilities refuses it
// when offered the order the missile flies for, with the missile (DispatchToAbilities); a dead
// unit, or one out of the world, takes nothing. False when nothing was hit.
bool MissileHitUnit(MissileBase& missile, Unit& unit, std::uint32_t orderId);
// The nearest live unit within the radius of the point the missile stands at that the missile may
// target (UnitMayBeTargetedBy) and that `accept` takes (every one without it); of two as near, the
// first the search offers (its walk is in a fixed order). Null when there is none.
using MissileTargetFilter = bool (*)(const Unit& unit, const void* context);
Unit* MissileFindNearestTarget(const MissileBase& missile, const Vector3& at, Real radius,
                               MissileTargetFilter accept = nullptr, const void* context = nullptr);
// Where the missile comes down: its target's place, or for a missile without one the point it
// flies to, at the ground's height there.
Vector3 MissileGroundPoint(const TargetMissile& missile);

}  // namespace tessera
