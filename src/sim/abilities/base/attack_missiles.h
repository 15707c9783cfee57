#pragma once
// The missiles of the attack ability's ranged weapons: a missile takes the hit of the swing that
// launched it, flies for the time its speed needs over the distance to the target and lands the
// hit there; its flight (its timer) and its target travel in the saved game.

#include <cstdint>
#include <functional>
#include <string>

#include "base/real.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/units/combat/area_damage.h"

namespace tessera {

class AreaRecord;
class MissileBase;
class TargetMissile;
class Unit;
class Widget;
struct DamageInfo;

// Weapon types 2, 3, 5, 6, 7 and 8 deliver their damage through a missile.
bool WeaponLaunchesMissile(std::int32_t weaponType);

// The launch record of an attack's shot from the source at the target, carrying the hit.
// A point shot (no target) aims at the source's own position until the caller says where.
MissileLaunchRecord AttackLaunchRecord(Unit& source, Widget* target, const DamageInfo& hit, Real speed);

// The model of the source type's missile for the weapon (0 or 1): the weapon's entry of the type's
// comma-separated missile art, the first when it names one only; empty for none.
std::string WeaponMissileArt(const Unit& source, std::int32_t weapon);

// A weapon's area damage around the impact: everything within the full radius takes the whole hit,
// within the medium and small radii the hit times their factors; `targets` is the target mask.
struct AttackArea {
    std::uint32_t targets = 0;
    Real full = 0;
    Real medium = 0;
    Real small = 0;
    Real factorMedium = 0;
    Real factorSmall = 0;
};
// The area of a weapon's descriptor; a weapon without one hurts no area (its bands are empty) and
// a bouncing missile of it jumps to the given targets.
AttackArea AttackAreaOf(const AreaRecord* descriptor, std::uint32_t targets);

// An artillery shell's bands around where it lands: the whole hit within the full radius, the
// medium factor (half when the weapon's is 0) within the medium radius, the small factor (a quarter
// when 0) out to the small radius. A radius within 0.001 of 0 makes no band, and the search reaches
// the outermost band there is (the full radius when there is no other), never further.
struct ArtilleryBands {
    Real searchRadius = 0;
    std::int32_t count = 0;
    DamageBand bands[3];
};
ArtilleryBands ArtilleryBandsOf(const AttackArea& area, Real amount);

// Where a shell from `from` aimed at `to` comes down: one aimed nearer than the minimum distance is
// pushed out along its line of fire to that distance; one aimed at its own source lands there.
struct GroundPoint {
    Real x = 0;
    Real y = 0;
};
GroundPoint ArtilleryLandingPoint(GroundPoint from, GroundPoint to, Real minimumDistance);

// One shot of a missile weapon: at a unit, a tree or a destructable, or (artillery only) at a
// point of the ground.
struct AttackShot {
    Widget* target = nullptr;
    Real x = 0;
    Real y = 0;
    std::int32_t weapon = 0;
    // 2 a homing missile, 5 a splash missile, 6 a bouncing one, 7 a line missile, 3 and 8
    // artillery.
    std::int32_t weaponType = 2;
    Real speed = 0;
    AttackArea area;
    // A bouncing missile jumps on this many times, each time to the nearest unit of the target mask
    // within the radius of the one it hit (not back to the one before), with the hit times the
    // area's medium factor (the whole hit when that is 0).
    std::int32_t bounces = 0;
    Real bounceRadius = 0;
    // The share of the hit a bouncing missile loses at each jump; 0 leaves the medium factor.
    Real damageLoss = 0;
    // The shape values a line missile carries.
    Real spillDistance = 0;
    Real spillRadius = 0;
    // An artillery shell aimed nearer than this lands this far out along its line of fire.
    Real minimumDistance = 0;
};

// Makes the weapon's missile, with its art, and starts its flight from the source to the shot's
// target with the hit it carries. A speed of 0 or below, or no missile made, lands the hit at once
// (a point shot hurts the area there).
void LaunchAttackMissile(Unit& source, const AttackShot& shot, const DamageInfo& hit);
// Launches a missile the caller made (an ability's own, in the weapon's place) as the weapon's
// missile would fly: the same record, art, area, line or bounces. `adjust`, when given, changes
// the launch record before the missile takes it (an ability's own values or art).
void LaunchAttackMissileAs(TargetMissile& missile, Unit& source, const AttackShot& shot,
                           const DamageInfo& hit,
                           const std::function<void(MissileLaunchRecord&)>& adjust = {});

// Whether a shell's own target is handed off (the launch marks the shell): a live unit, aimed at
// by a source that is there. Trees, destructables and the ground take the blast as it falls.
bool MissileTargetCheck(const Unit* source, const Widget* target);

// The missile has arrived: the hit lands on the target when it is still there (a splash or
// artillery missile hurts the area around its target, or around the point it aimed at), and the
// missile leaves the world.
void LandAttackMissile(MissileBase& missile);

}  // namespace tessera
