/*
 * Takes a missile from its launch record through flight and impact to the start of its removal.
 * MissileInit stores the hit, MissileLaunch settles the target and the end point, and
 * MissileStartFlight puts the flight time on the missile's timer. MissileOnEvent turns the arrival
 * into the missile's own MissileArrive, and the impact routines rebuild a damage record from the
 * stored values. MissileScheduleRemoval uses the same timer again, so the event it carries tells a
 * landed missile from a flying one. Source and target are kept as handles and resolved when
 * needed.
 */
#include "sim/abilities/base/missile_operations.h"

#include <cmath>

#include "base/game_constants.h"
#include "base/message_log.h"
#include "game/simulation_events_missiles.h"
#include "game/simulation_events_raise.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "pathing/timer_queue.h"
#include "sim/abilities/base/ability_names.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/buff_btar.h"
#include "sim/abilities/base/damage_info_helpers.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/missile_services.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

namespace {

// The kind of damage armor applies to, which reaches even a unit immune to damage.
constexpr std::uint32_t kArmoredKind = 16;
// Bonus damage this small is no bonus.
constexpr Real kBonusTolerance = 0.001f;
// The ground a missile comes down on: the ground with its platforms.
constexpr std::int32_t kGroundSelector = -1;

// The death animation a landed missile plays, from its start.
constexpr std::uint32_t kDeathAnimation = 1;

// The state of one area search. foundDistance is a squared distance and has no meaning while found
// is null.
struct NearestSearch {
    const MissileBase* missile = nullptr;
    MissileTargetFilter accept = nullptr;
    const void* context = nullptr;
    Vector3 at;
    Unit* found = nullptr;
    Real foundDistance = 0;
};

// Returns 1 for accepted and rejected units alike; the choice is kept in the search record.
std::int32_t ConsiderNearest(Unit& unit, void* const context) {
    auto& search = *static_cast<NearestSearch*>(context);
    if (unit.IsDead() || !UnitMayBeTargetedBy(unit, search.missile)) return 1;
    if (search.accept != nullptr && !search.accept(unit, search.context)) return 1;
    const Vector3 p = unit.GetPositionRef()->GetPosition();
    const Real dx = p.x - search.at.x;
    const Real dy = p.y - search.at.y;
    const Real d = dx * dx + dy * dy;
    // Squared distances order the same way as real ones: offsets (30, 40) give 2500 and beat (0,
    // 60) with 3600. At equal distance the unit visited first stays.
    if (search.found == nullptr || d < search.foundDistance) {
        search.found = &unit;
        search.foundDistance = d;
    }
    return 1;
}

// A widget that is not a unit does not count as immune here. The const is cast away only for
// AsUnit; nothing is written.
bool IsDamageImmune(const Widget& target) {
    const Unit* const unit = AsUnit(const_cast<Widget*>(&target));
    return unit != nullptr && (unit->Flags() & kAgentFlagDamageImmune) != 0;
}

}  // namespace

// thirdLaunchValue becomes extraValue, which the impact passes on with the hit, while
// firstLaunchValue is stored in thirdValue. hitEffect survives only as a flag, which MissileImpact
// reads to decide whether the source's abilities hear of the hit.
void MissileInit(MissileBase& missile, const MissileLaunchRecord& record) {
    SetToLiveAgent(missile.ownerHandle, record.source);
    missile.damageKind = record.damageKind;
    missile.bonusKind = record.bonusKind;
    missile.damage.SetValue(record.damage);
    missile.bonusDamage.SetValue(record.bonusDamage);
    missile.thirdValue.SetValue(record.firstLaunchValue);
    missile.extraValue = record.thirdLaunchValue;
    missile.attackType = static_cast<std::uint32_t>(record.attackType);
    missile.damageFlags = record.damageFlags;
    if (record.hitEffect != 0) missile.SetFlags(missile.Flags() | kMissileFlagShowsHitEffect);
    missile.SetModelByPath(record.model, record.ownerPlayer);
}

void MissileLaunch(TargetMissile& missile, const MissileLaunchRecord& record) {
    auto* const target = dynamic_cast<Unit*>(record.target);
    // A shot from lower ground may miss: the missile still flies to where the target stood, but
    // without it, and hits nothing.
    const bool missed = target != nullptr && record.roll != 0 && record.source != nullptr &&
                        IsHighGroundMiss(*record.source, *target, true);
    // After a miss the reference is left unset here, so MissileGroundPoint and the drawn flight
    // fall back to the aim point.
    if (target != nullptr && !missed) missile.targetRef.SetHandle(target->GetPositionRef()->Handle());
    // A tree or a destructable stands on no cell level of its own: it is not missed by height.
    auto* const widget = dynamic_cast<Widget*>(record.target);
    if (target == nullptr && widget != nullptr && WidgetPlace(*widget) != nullptr)
        missile.targetRef.SetHandle(WidgetPlace(*widget)->Handle());
    // The source can be used without a check because missed is true only with one.
    if (missed) ShowMissText(*record.source);
    // What the model's flight is drawn from: the source's view point at the launch height, and the
    // target's impact point for a missile that lost its target.
    const auto* const source = dynamic_cast<const Unit*>(record.source);
    const Real ground = source != nullptr ? GetUnitViewPosition(*source).point.z : record.z;
    // The flight ends inside the map: a point beyond its edge is brought back onto it.
    MissileLaunchRecord flight = record;
    Vector2 end{record.targetX, record.targetY};
    ClampPointToMap(end);
    flight.targetX = end.x;
    flight.targetY = end.y;
    missile.launchPoint = Vector3{record.x, record.y, ground + record.launchHeight};
    missile.aimPoint = Vector3{flight.targetX, flight.targetY, record.targetZ + kMissileImpactHeight};
    // For a unit, a missed one too, the height comes from where it is seen and not from the
    // record.
    if (target != nullptr) missile.aimPoint.z = GetUnitViewPosition(*target).point.z + kMissileImpactHeight;
    // The copy with the clamped end is passed on, so the flight time is measured to the same point
    // as the aim point.
    MissileStartFlight(missile, flight);
}

// Initialises and launches in one call. The roll is switched off, so this missile cannot be lost
// to higher ground, and the speed is also stored on the missile because MissileLaunch reads it
// from the record only.
void MissileHomingInit(TargetMissile& missile, const MissileLaunchRecord& record, Agent* const target) {
    MissileInit(missile, record);
    missile.speed.SetValue(record.speed);
    MissileLaunchRecord flight = record;
    flight.target = target;
    flight.roll = 0;
    flight.targetZ =
        GetMissileServices().MissileGroundHeight(kGroundSelector, record.targetX, record.targetY);
    MissileLaunch(missile, flight);
}

// Returns 1 for an event it takes and 0 for one outside the missile range. The path-end event is
// tested first, so it is handled whether or not it lies in that range; events in the range without
// a case of their own still count as taken.
std::int32_t MissileOnEvent(MissileBase& missile, const std::uint32_t event) {
    if (event == kMissilePathEndEvent) {
        missile.MissileArrive();
        return 1;
    }
    if (event < kMissileEventFirst || event > kMissileEventLast) return 0;
    switch (event) {
        case kMissilePathArrivalEvent:
        case kMissileArrivalEvent:
            missile.MissileArrive();
            break;
        case kMissileRemoveNowEvent:
        case kMissileRemovalEvent:
            MissileStopTimer(missile);
            DropTargetRestrictionsOf(missile);
            break;
        default:
            break;
    }
    return 1;
}

// Starting the timer with the removal event is what makes MissileHasLanded true, and that holds
// the drawn missile at the end of its flight while the animation plays.
void MissileScheduleRemoval(MissileBase& missile) {
    DropTargetRestrictionsNaming(missile);
    missile.PlayAnimation(kDeathAnimation, 0, true);
    const Real delay = GetGameConstReal(ability_names::kCombatSection, ability_names::kMissileRemovalDelayKey);
    // A delay that is negative or not a number becomes 0, so the removal event is still scheduled.
    missile.timer.Start(delay > kRealZero ? delay : kRealZero, kMissileRemovalEvent, &missile, false, false);
}

void MissileStopTimer(MissileBase& missile) {
    missile.timer.Cancel();
}

// Judged by the event the timer carries and not by the time left; a timer without a node counts as
// not landed.
bool MissileHasLanded(const MissileBase& missile) {
    const TimerNode* const node = missile.timer.Node();
    return node != nullptr && node->argument == kMissileRemovalEvent;
}

// The time is the ground distance over the speed, heights left out: 450 units at speed 900 take
// half a second.
void MissileStartFlight(TargetMissile& missile, const MissileLaunchRecord& record) {
    const Real dx = record.targetX - record.x;
    const Real dy = record.targetY - record.y;
    Real time = record.speed > kRealZero ? std::sqrt(dx * dx + dy * dy) / record.speed : kRealZero;
    // The negated test catches zero, negative and not-a-number speeds; isfinite catches a quotient
    // that overflows at a tiny speed. A flight of no distance at a good speed also takes no time,
    // but is not logged.
    if (!(record.speed > kRealZero) || !std::isfinite(time)) {
        // A missile that never arrived would never land its hit and never leave the world.
        LogMessageF(3, "missile %c%c%c%c: no flight at speed %g; it lands at once",
                    static_cast<char>(missile.GetTypeCode() >> 24),
                    static_cast<char>(missile.GetTypeCode() >> 16),
                    static_cast<char>(missile.GetTypeCode() >> 8), static_cast<char>(missile.GetTypeCode()),
                    static_cast<double>(record.speed));
        time = kRealZero;
    }
    missile.timer.Start(time, kMissileArrivalEvent, &missile, false, false);
    // The model is put at the launch point at once; a missile without a model flies unseen.
    if (ModelInstance* const model = missile.GetModel()) model->SetPosition(missile.launchPoint);
    AppendGameEvent(MissileFlightShown{missile.Handle()});
}

// Immunity is applied to each part by its own kind: against an immune unit, 100 of the armored
// kind with a bonus of 20 of another kind keeps the 100 and loses the bonus. A null target skips
// this step.
DamageInfo CarriedHitRecord(const CarriedHit& hit, const Widget* const target, const Real multiplier) {
    Real damage = hit.damage;
    Real bonus = hit.bonusDamage;
    if (target != nullptr && IsDamageImmune(*target)) {
        if (hit.damageKind != kArmoredKind) damage = kRealZero;
        if (hit.bonusKind != kArmoredKind) bonus = kRealZero;
    }
    DamageInfo info =
        InitDamageInfo(damage * multiplier, hit.damageKind, hit.source, hit.damageFlags, hit.extraValue);
    info.attackType = hit.attackType;
    // The tolerance is tested before the multiplier, so a small multiplier does not drop a real
    // bonus. The absolute value lets a negative bonus through.
    if (std::fabs(bonus) >= kBonusTolerance) DamageInfoAddBonus(info, bonus * multiplier, hit.bonusKind);
    return info;
}

// A unit takes the hit through the unit services; other widgets handle it themselves.
Real DealCarriedHit(Widget& target, DamageInfo& info) {
    if (Unit* const unit = AsUnit(&target)) return GetUnitServices().DamageUnit(*unit, info);
    return target.HandleHit(info);
}

DamageInfo MissileImpactRecord(const MissileBase& missile, const Widget* const target,
                               const Real multiplier) {
    CarriedHit hit;
    // Resolved at impact and not at launch, so a source that has gone in the meantime does not
    // stop the hit; it is passed on as whatever the handle now gives.
    hit.source = ResolveHandle(missile.ownerHandle.Handle());
    hit.damageKind = missile.damageKind;
    hit.bonusKind = missile.bonusKind;
    hit.damage = missile.damage.Value();
    hit.bonusDamage = missile.bonusDamage.Value();
    hit.damageFlags = missile.damageFlags;
    hit.extraValue = missile.extraValue;
    hit.attackType = static_cast<std::int32_t>(missile.attackType);
    return CarriedHitRecord(hit, target, multiplier);
}

std::int32_t MissileImpact(MissileBase& missile, Widget& target, const Real multiplier) {
    DamageInfo info = MissileImpactRecord(missile, &target, multiplier);
    const Real dealt = DealCarriedHit(target, info);
    // The hit may have removed the source; the record's pointer is resolved again.
    if ((missile.Flags() & kMissileFlagShowsHitEffect) != 0) {
        if (const auto* const source = dynamic_cast<const Unit*>(ResolveHandle(missile.ownerHandle.Handle())))
            NotifyAbilitiesAttackDealt(*source, &target, info, dealt);
    }
    // The result does not depend on the damage dealt, so MissileTargetHit reports true for a
    // living target even when the hit came to nothing.
    return 1;
}

bool MissileTargetHit(MissileBase& missile, Widget* const target) {
    if (target == nullptr || target->IsDead()) return false;
    return MissileImpact(missile, *target, Real(1)) != 0;
}

// Returns true only when the hit was dealt. A unit that is dead or out of the world is turned away
// before its abilities are asked.
bool MissileHitUnit(MissileBase& missile, Unit& unit, const std::uint32_t orderId) {
    if ((unit.Flags() & kAgentFlagOutOfWorld) != 0 || unit.IsDead()) return false;
    // The target's abilities come first: a nonzero answer to the order ends the hit before any
    // damage.
    if (GetUnitServices().DispatchToAbilities(unit, orderId, &missile) != 0) return false;
    return MissileTargetHit(missile, &unit);
}

// A null filter accepts each living unit the missile may target; null comes back when none
// qualifies. The search record lives on the stack and is read as soon as FindUnits returns.
Unit* MissileFindNearestTarget(const MissileBase& missile, const Vector3& at, const Real radius,
                               const MissileTargetFilter accept, const void* const context) {
    NearestSearch search;
    search.missile = &missile;
    search.accept = accept;
    search.context = context;
    search.at = at;
    UnitSearch area;
    area.radius = radius;
    area.x = at.x;
    area.y = at.y;
    GetUnitServices().FindUnits(area, &ConsiderNearest, &search);
    return search.found;
}

// Follows a widget that has a place, and otherwise uses the aim point. The height is replaced in
// both cases, so the impact height held in the aim point does not reach the result.
Vector3 MissileGroundPoint(const TargetMissile& missile) {
    const Agent* const target = MovingPointRef(missile.targetRef.Handle()).GetOwnerAgent();
    const auto* const widget = dynamic_cast<const Widget*>(target);
    const MovingPointRef* const place = widget != nullptr ? WidgetPlace(*widget) : nullptr;
    Vector3 at = place != nullptr ? place->GetPosition() : missile.aimPoint;
    at.z = GetMissileServices().MissileGroundHeight(kGroundSelector, at.x, at.y);
    return at;
}

}  // namespace tessera
