/*
 * Sends a wave along the ground that strikes the units inside its changing circle until a shared
 * damage budget is spent. SpellEffect picks the aim, SendWave turns it into a WaveLaunch, and
 * LaunchWave copies that into the missile, starts the flight and strikes for the first time.
 * WaveTick then arms its own next tick, and MissileArrive adds a last strike. The budget and the
 * reveal time are kept on the missile, while the record of who was struck is the mark the units
 * themselves carry.
 */
#include "sim/abilities/classes/areas/ability_aucs_travelling_wave.h"

#include <array>
#include <limits>
#include <vector>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/missile_services.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/debuffs/spell_missile_launch.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/sight/unit_visibility.h"
#include "world/terrain/deformation_kinds.h"

namespace tessera {

namespace {

// The level values the waves read.
constexpr std::int32_t kDamagePerUnitValue = 1;
constexpr std::int32_t kBudgetValue = 2;
constexpr std::int32_t kDistanceValue = 3;
constexpr std::int32_t kEndRadiusValue = 4;
constexpr std::int32_t kStartRadiusValue = 7;
// The ground without its deformations: the simulation reads no ripple (world_facade.h).
constexpr std::int32_t kGroundSelector = -2;
// Amounts this near each other count as the same.
constexpr Real kTolerance = 0.001f;

// The margin keeps rounding left by repeated subtraction from counting as a real remainder: with a
// floor of 0, a value of 0.0005 is not above it and 0.002 is.
bool Above(const Real value, const Real floor) {
    return value > floor && !(RealAbs(value - floor) < kTolerance);
}

// a / b, where b = 0 gives 1 for a = 0 and the largest value of a's sign otherwise.
Real Share(const Real a, const Real b) {
    if (b != kRealZero) return a / b;
    if (a == kRealZero) return 1;
    return a > kRealZero ? std::numeric_limits<Real>::max() : -std::numeric_limits<Real>::max();
}

// A zero vector has no direction and stays zero whatever the length. For (30, 40) and a length of
// 100, the root is 50 and the result (60, 80).
Vector2 ScaledTo(const Vector2 v, const Real length) {
    const Real at = RealSqrt(v.x * v.x + v.y * v.y);
    if (!(at > kRealZero)) return Vector2{};
    return Vector2{v.x / at * length, v.y / at * length};
}

std::int32_t CollectUnit(Unit& unit, void* found) {
    static_cast<std::vector<ObjectHandle>*>(found)->push_back(unit.Handle());
    return 1;
}

}  // namespace

void BuffBUcs::ApplyToUnit(Agent& unit, const Real duration) {
    if (Unit* const owner = AsUnit(&unit)) BuffAttach(*owner, duration, false);
}

// The fields are filled first because the closing WaveTick reads them. The bare pointers in the
// launch become handles here, so a unit that goes away during the flight later resolves to null.
void MissileMUcs::LaunchWave(const WaveLaunch& launch, const Real speed) {
    launchX.SetValue(launch.from.x);
    launchY.SetValue(launch.from.y);
    distance.SetValue(launch.distance);
    SetToLiveAgent(target, launch.target);
    SetToLiveAgent(caster, launch.caster);
    SetToLiveAgent(ability, launch.ability);
    casterPlayer = launch.caster != nullptr ? launch.caster->OwnerPlayerIndex() : 0;
    startRadius.SetValue(launch.startRadius);
    endRadius.SetValue(launch.endRadius);
    damagePerUnit.SetValue(launch.damagePerUnit);
    damageBudget.SetValue(launch.damageBudget);
    damageWord = launch.damageWord;
    revealTime.SetValue(kRevealTime);
    targetFlags = launch.targetFlags;
    // An ally the caster does not control may be struck when it is the one the wave was sent at.
    if (launch.target != nullptr && launch.caster != nullptr &&
        IsUnitAllyOf(*launch.caster, *launch.target) &&
        !UnitOwnerHasRelationB(*launch.caster, *launch.target))
        targetFlags |= kFriendBit;
    MissileLaunchRecord record;
    if (launch.caster != nullptr) record = UnitMissileRecord(*launch.caster, launch.to.x, launch.to.y, speed);
    record.x = launch.from.x;
    record.y = launch.from.y;
    record.z = GetMissileServices().MissileGroundHeight(kGroundSelector, launch.from.x, launch.from.y);
    record.targetX = launch.to.x;
    record.targetY = launch.to.y;
    record.speed = speed;
    record.damageKind = kDamageKind;
    MissileHomingInit(*this, record, nullptr);
    WaveTick();
}

Vector2 MissileMUcs::WavePosition() const {
    const Vector2 from{launchPoint.x, launchPoint.y};
    const Vector2 to{aimPoint.x, aimPoint.y};
    if (MissileHasLanded(*this) || !timer.IsScheduled()) return MissileHasLanded(*this) ? to : from;
    const Real period = timer.GetPeriod();
    const Real done = period > kRealZero ? Real(1) - timer.GetRemaining() / period : Real(1);
    const Real part = done < kRealZero ? kRealZero : (done > Real(1) ? Real(1) : done);
    return Vector2{from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part};
}

// Changes with the distance from the launch point: from 100 to 300 over 800, a wave 400 out has a
// radius of 200. The distance is the level's, so a path shortened at the map's edge stops before
// the end radius is reached. A distance of 0 makes Share give 1 at the launch point, and so the
// end radius at once.
Real MissileMUcs::RadiusAt(const Vector2 at) const {
    const Real dx = at.x - launchX.Value();
    const Real dy = at.y - launchY.Value();
    const Real travelled = Share(RealSqrt(dx * dx + dy * dy), distance.Value());
    return startRadius.Value() + (endRadius.Value() - startRadius.Value()) * travelled;
}

void MissileMUcs::MarkUnit(Unit& unit, const Real time) {
    auto* const mark = dynamic_cast<Buff*>(CreateAgent(MarkCode()));
    if (mark == nullptr) return;
    mark->ApplyToUnit(unit, time);
    AddAbilityAndNotify(unit, *mark);
}

// Marks the unit before anything can refuse the hit, so a unit that refuses is not asked again
// while its mark lasts.
void MissileMUcs::StrikeUnit(Unit& unit, Unit* const source, const Real amount) {
    MarkUnit(unit, kMarkTime);
    if (auto* const spell = dynamic_cast<Ability*>(ResolveHandle(ability.Handle())))
        GetAbilityServices().AttachAbilityEffectToUnit(*spell, unit);
    // An immune unit's abilities are not asked, as the test stops at the first true part. A
    // refused hit still goes through DamageUnit, with no damage and other flags.
    const bool refused =
        IsUnitImmuneToEffects(unit) || GetUnitServices().DispatchToAbilities(unit, WaveOrderId(), this) != 0;
    DamageInfo hit = InitDamageInfo(refused ? kRealZero : amount, kDamageKind, source,
                                    refused ? kRefusedHitFlags : kHitFlags, damageWord);
    GetUnitServices().DamageUnit(unit, hit);
}

void MissileMUcs::WaveTick() {
    // Holds the missile while units are struck: what a hit sets off may drop the last other
    // reference, and members are still used after the loop.
    const platform::objects::RefPtr<Agent> keep(this);
    Unit* const source = AsUnit(ResolveHandle(caster.Handle()));
    const Unit* const aimedAt = AsUnit(ResolveHandle(target.Handle()));
    const Vector2 at = WavePosition();
    const Real radius = RadiusAt(at);
    std::vector<ObjectHandle> inside;
    const std::array<SearchWord, 5> options = {kSearchTouchingPoint, SearchReal(radius), SearchReal(at.x),
                                               SearchReal(at.y), kSearchEndOfOptions};
    FindUnits(&CollectUnit, &inside, options);
    // Taken first: a hit may end a unit the search still holds.
    std::vector<ObjectHandle> struck;
    for (const ObjectHandle handle : inside) {
        if (static_cast<std::int32_t>(struck.size()) >= kMostUnitsPerTick) break;
        Unit* const unit = AsUnit(ResolveHandle(handle));
        if (unit == nullptr) continue;
        // Struck already on this pass: it keeps its mark while it stays inside.
        if (auto* const mark = dynamic_cast<Buff*>(FindAbility(*unit, MarkCode()))) {
            mark->BuffSetExpiry(kMarkTime, false);
            continue;
        }
        const std::uint32_t flags =
            unit == aimedAt && unit != source ? targetFlags | kRelationBits : targetFlags;
        if (CheckTargetAllowed(*unit, flags, source, casterPlayer) != 0) continue;
        struck.push_back(handle);
    }
    if (!struck.empty()) {
        // The number struck must be known before the first hit. With a budget of 300 and 100 per
        // unit, two units would get 150 and are held to 100, while five get 60 each.
        Real each = Share(damageBudget.Value(), static_cast<Real>(struck.size()));
        if (each > damagePerUnit.Value() && !(RealAbs(each - damagePerUnit.Value()) < kTolerance))
            each = damagePerUnit.Value();
        std::int32_t seen[kAlertPlayerSlots] = {};
        Unit* hitPerPlayer[kAlertPlayerSlots] = {};
        for (const ObjectHandle handle : struck) {
            Unit* const unit = AsUnit(ResolveHandle(handle));
            if (unit == nullptr) continue;
            const Real before = unit->GetLife();
            StrikeUnit(*unit, source, each);
            // Charges the life lost, not the damage sent: a hit of 60 that takes 45 life lowers a
            // budget of 300 to 255, and a refused hit that takes none is free.
            damageBudget.SetValue(damageBudget.Value() - (before - unit->GetLife()));
            const std::int32_t player = unit->OwnerPlayerIndex();
            // Tested after the hit, so a unit that it put out of play counts for neither the
            // reveal nor the alert. The last unit struck stands for its player.
            if ((unit->unitFlags & Unit::kFlagRefusesOrders) == 0 && player >= 0 &&
                player < kAlertPlayerSlots) {
                seen[player] = 1;
                hitPerPlayer[player] = unit;
            }
        }
        if (Unit* const still = AsUnit(ResolveHandle(caster.Handle()))) {
            if (Above(revealTime.Value(), kRealZero)) SetUnitVisibleMask(*still, seen, revealTime.Value());
            AlertAlliesAround(*still, hitPerPlayer, at.x, at.y, radius);
        }
    }
    // Runs down by 0.12 on each pass, with or without a hit: from 3 it is used up after 25 passes,
    // and later hits no longer reveal the caster.
    revealTime.SetValue(revealTime.Value() - kMarkTime);
    if (Above(damageBudget.Value(), 0.01f)) tickTimer.Start(kTickInterval, kTickEvent, this, false, false);
}

void MissileMUcs::MissileArrive() {
    if (Above(damageBudget.Value(), kRealZero)) WaveTick();
    // Has to follow WaveTick, which arms the timer again while budget is left; a tick would
    // otherwise be pending on a wave that has ended.
    tickTimer.Cancel();
    TargetMissile::MissileArrive();
}

void MissileMUcs::DeliverEvent(platform::objects::Event& event) {
    // The tick shares its code with a path's end; a wave follows no path.
    if (event.code == kTickEvent) {
        if (!MissileHasLanded(*this)) WaveTick();
        return;
    }
    TargetMissile::DeliverEvent(event);
}

MissileMUcs* AbilityAUcs::MakeWave() const {
    return dynamic_cast<MissileMUcs*>(CreateAgent(MissileMUcs::kTypeCode));
}

MissileMUcs* AbilityAOsh::MakeWave() const {
    return dynamic_cast<MissileMUcs*>(CreateAgent(MissileMOsh::kTypeCode));
}

void AbilityAOsh::ShowPath(const Vector2 from, const Vector2 direction, const Real distance,
                           const Real radius) {
    const Real ground = GetMissileServices().MissileGroundHeight(kGroundSelector, from.x, from.y);
    AddMovingWaveDeformation(Vector3{from.x, from.y, ground}, direction.x, direction.y, distance, kWaveSpeed,
                             radius, kHeaveHeight, kHeaveLag, 1);
}

void AbilityAUcs::SpellEffect() {
    if (const Unit* const unit = AsUnit(CastTarget())) {
        const Vector3 at = unit->GetPositionRef()->GetPosition();
        SendWave(at.x, at.y);
        return;
    }
    SendWave(targetX.Value(), targetY.Value());
}

// The point gives a direction, not an end: the wave runs the whole level distance, past the point
// if it is nearer. From (0, 0) towards (300, 400) with a start radius of 100 and a distance of
// 800, aim becomes (60, 80), way (480, 640), and the wave runs from (60, 80) to (540, 720).
MissileMUcs* AbilityAUcs::SendWave(const Real x, const Real y) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return nullptr;
    MissileMUcs* const wave = MakeWave();
    if (wave == nullptr) return nullptr;
    const Vector3 standing = owner->GetPositionRef()->GetPosition();
    const Real startRadius = LevelValue(kStartRadiusValue);
    const Real length = LevelValue(kDistanceValue);
    Vector2 aim{x - standing.x, y - standing.y};
    if (aim.x * aim.x + aim.y * aim.y < kLeastAimDistance * kLeastAimDistance)
        aim = Vector2{RealCos(owner->facing) * startRadius, RealSin(owner->facing) * startRadius};
    else
        aim = ScaledTo(aim, startRadius);
    // With no start radius the way is still the aim's.
    const Vector2 way = ScaledTo(
        aim.x == kRealZero && aim.y == kRealZero ? Vector2{x - standing.x, y - standing.y} : aim, length);
    WaveLaunch launch;
    launch.from = Vector2{standing.x + aim.x, standing.y + aim.y};
    launch.to = Vector2{launch.from.x + way.x, launch.from.y + way.y};
    ClampPointToMap(launch.to);
    launch.distance = length;
    launch.target = AsUnit(CastTarget());
    // The ability's own relation bits are replaced by one fixed bit, so its data does not decide
    // which sides are struck; LaunchWave may add the friend bit.
    launch.targetFlags = (targetFlags & ~MissileMUcs::kRelationBits) | 0x10000u;
    launch.caster = owner;
    launch.startRadius = startRadius;
    launch.endRadius = LevelValue(kEndRadiusValue);
    launch.damagePerUnit = LevelValue(kDamagePerUnitValue);
    launch.damageBudget = LevelValue(kBudgetValue);
    launch.ability = this;
    wave->LaunchWave(launch, kWaveSpeed);
    ShowPath(launch.from, way, length, startRadius);
    return wave;
}

TESSERA_BIND_CLASS(AbilityAUcs, "AUcs")
TESSERA_BIND_CLASS(AbilityAOsh, "AOsh")
TESSERA_BIND_CLASS(MissileMUcs, "MUcs")
TESSERA_BIND_CLASS(MissileMOsh, "MOsh")
TESSERA_BIND_CLASS(BuffBUcs, "BUcs")
TESSERA_BIND_CLASS(BuffBOsh, "BOsh")

}  // namespace tessera
