// The attack ability's swing: a swing starts when the target is within the weapon's range (a unit
// that can move walks up to it first), the damage lands at the damage point when the target is
// still within range plus the allowance, the backswing ends the swing, and the next swing waits
// for the cooldown; the rate factor shortens all three.

#include <cmath>
#include <limits>

#include "base/real_math.h"

#include "object/handle_table.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/base/damage_info_helpers.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/combat/unit_ability_notice.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/lifecycle/unit_owner_change.h"
#include "sim/units/orders/task.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

namespace {

// Armor applies to an attack's hit.
constexpr std::uint32_t kDamageKindArmor = 16;
// The damage flag of a single attack's hit.
constexpr std::uint32_t kDamageFlagSingleAttack = 0x80;
constexpr Real kSmallestRange = 32.0f;
// A swing that resumes after a walk up to the target allows this much more.
constexpr Real kResumeAllowance = 100.0f;
constexpr Real kRangeTolerance = 0.001f;
// The launch comes at least this long before the cooldown ends, and the backswing ends as long
// before it; a cooldown nearly over at the launch is stretched to the shortest one left.
constexpr Real kLaunchLead = 0.01f;
constexpr Real kShortestBackswing = 0.01f;
constexpr Real kShortestCooldownLeft = 0.02f;

bool CanMove(const Unit& unit) { return UnitCanMove(unit, true, false); }

void FaceTarget(Unit& owner, const Widget& target) {
    const Vector3 p = owner.GetPositionRef()->GetPosition();
    const Vector3 q = WidgetPlace(target)->GetPosition();
    if (p.x == q.x && p.y == q.y) return;
    owner.facing = RealAtan2(q.y - p.y, q.x - p.x);
}

// The model plays at its own speed again; a walker's speed follows its walk again.
void RestoreModelSpeed(Unit& unit) {
    if (ModelInstance* const model = unit.GetModel()) model->SetTimeScale(1.0f);
    BindUnitAnimationTimeScale(unit);
}

// The animation kinds of the swing and of standing, and the tag a unit holds while it swings.
constexpr std::int32_t kAttackAnimationKind = 6;
constexpr std::int32_t kStandAnimationKind = 4;
constexpr std::uint32_t kSwingTag = 19;
// Animation request flag: the stand replaces what plays instead of waiting for it.
constexpr std::int32_t kPlayAtOnce = 2;
// An attacker's movement is held this long after it takes a target or swings; a hold younger
// than the renewal age is not restarted.
constexpr Real kMoveHoldTime = 3.0f;
constexpr Real kMoveHoldRenewAfter = 0.5f;

}  // namespace

const MovingPointRef* WidgetPlace(const Widget& widget) {
    // The widgets' place query is not const; it changes nothing.
    return const_cast<Widget&>(widget).PositionPoint();
}

Real DistanceBetweenUnits(const Widget& a, const Widget& b) {
    const MovingPointRef* const pa = WidgetPlace(a);
    const MovingPointRef* const pb = WidgetPlace(b);
    if (pa == nullptr || pb == nullptr) return std::numeric_limits<Real>::max();
    const Vector3 p = pa->GetPosition();
    const Vector3 q = pb->GetPosition();
    const Real dx = p.x - q.x;
    const Real dy = p.y - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool AttackAbility::WithinReach(const Widget& target, const Real range) const {
    const Unit* const owner = OwnerUnitOfAbility();
    const MovingPointRef* const place = WidgetPlace(target);
    if (owner == nullptr || place == nullptr) return false;
    // The range runs from body edge to body edge.
    const Real reach = range + owner->GetPositionRef()->GetRadius() + place->GetRadius();
    return DistanceBetweenUnits(*owner, target) <= reach;
}

Real AttackAbility::EngageRange(const Widget& target) const {
    return std::fmax(kSmallestRange, AttackRangeOfTarget(target));
}

void AttackAbility::AttackBeginSwing(const bool resume) {
    Widget* const target = CurrentTargetWidget();
    Unit* const owner = OwnerUnitOfAbility();
    if (target == nullptr || owner == nullptr || AttackCheckTarget(target, resume) != 0) {
        AttackStopEngaging(false);
        return;
    }
    // The swing starts when the cooldown ends.
    if (cooldownTimer.IsScheduled()) return;
    const std::int32_t w = AttackChooseWeapon(*target);
    if (w < 0) {
        AttackStopEngaging(false);
        return;
    }
    currentWeapon = w;
    Real range = EngageRange(*target);
    if (CanMove(*owner)) {
        if (resume) range += kResumeAllowance;
        if (!WithinReach(*target, range)) {
            AttackPursue(*target);
            return;
        }
        if ((flags & kFlagMinimumRange) != 0 && AttackMaxRange(w) - minimumRange.Value() >= kRangeTolerance &&
            DistanceBetweenUnits(*owner, *target) < minimumRange.Value()) {
            AttackStopEngaging(false);
            return;
        }
        // The blow is struck facing the target; a structure keeps its facing and its footprint.
        FaceTarget(*owner, *target);
    } else if (!WithinReach(*target, range)) {
        AttackStopEngaging(false);
        return;
    }
    PostUnitAttackStartEvent(*owner, target);
    NotifyUnitAbilities(*owner, target);
    AttackPlaySwingAnimation();
    // The attacked unit's listeners (and its owner's) hear who swings at it.
    if (Unit* const unit = CurrentTarget()) PostUnitAttackedEvent(*unit, owner);
    AttackStartSwingTimers(AttackSwingTime(w), true);
    // The swing is made standing.
    owner->GetPositionRef()->Halt();
}

void AttackAbility::AttackPlaySwingAnimation() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // A faster attack swings faster; the length the model answers decides nothing here.
    if (ModelInstance* const model = owner->GetModel())
        model->SetTimeScale(static_cast<float>(AttackRateFactor(currentWeapon)));
    owner->AnimationKindFirst(kAttackAnimationKind, 0, 1);
    AddUnitAnimTag(*owner, kSwingTag);
    owner->AnimationKindSecond(kStandAnimationKind, 0, 1);
    flags |= kFlagSwingAnimation;
}

void AttackAbility::AttackStopSwingAnimation(const bool replay) {
    Unit* const owner = OwnerUnitOfAbility();
    if ((flags & kFlagSwingAnimation) == 0 || owner == nullptr) return;
    flags &= ~kFlagSwingAnimation;
    RestoreModelSpeed(*owner);
    RemoveUnitAnimTag(*owner, kSwingTag);
    if (replay) {
        owner->AnimationKindFirst(kStandAnimationKind, kPlayAtOnce, 1);
    } else {
        owner->AnimationKindSecond(kStandAnimationKind, 0, 1);
    }
}

void AttackAbility::AttackHoldMovement() {
    const bool idle = !moveHoldTimer.IsScheduled();
    // A hold renewed at every swing would restart its timer each time for nothing.
    if (!idle && kMoveHoldTime - moveHoldTimer.GetRemaining() < kMoveHoldRenewAfter) return;
    if (idle) {
        if (AbilityOperations* const moving = OwnerMoveOperations()) moving->BeginMoveHold();
    }
    moveHoldTimer.Start(kMoveHoldTime, kEventMoveHoldEnd, this, false, false);
}

void AttackAbility::AttackReleaseMovement() {
    if (!moveHoldTimer.IsScheduled()) return;
    moveHoldTimer.Cancel();
    if (AbilityOperations* const moving = OwnerMoveOperations()) moving->EndMoveHold();
}

AbilityOperations* AttackAbility::OwnerMoveOperations() const {
    const Unit* const owner = OwnerUnitOfAbility();
    auto* const move = owner != nullptr ? dynamic_cast<UnitOwnedAgent*>(UnitMoveAbility(*owner)) : nullptr;
    return move != nullptr ? move->AsAbility() : nullptr;
}

void AttackAbility::AttackStartSwingTimers(const Real time, const bool full) {
    if (full) AttackHoldMovement();
    if (cooldownTimer.IsScheduled() && !(time > cooldownTimer.GetRemaining())) return;
    cooldownTimer.Start(time, kEventCooldownEnd, this, false, false);
    if (!full) return;
    const std::int32_t w = currentWeapon == 1 ? 1 : 0;
    Real d = SafeDivide(damagePoint[w].Value(), AttackRateFactor(w));
    if (d > time - kLaunchLead) d = time - kLaunchLead;
    launchTimer.Start(d, kEventLaunch, this, false, false);
}

void AttackAbility::StartBackswing() {
    const std::int32_t w = currentWeapon == 1 ? 1 : 0;
    Real b = std::fmax(kShortestBackswing, SafeDivide(backswing[w].Value(), AttackRateFactor(w)));
    Real left = cooldownTimer.IsScheduled() ? cooldownTimer.GetRemaining() : kRealZero;
    if (left < kShortestCooldownLeft) {
        left = kShortestCooldownLeft;
        cooldownTimer.Start(left, kEventCooldownEnd, this, false, false);
    }
    if (b > left - kLaunchLead) b = left - kLaunchLead;
    backswingTimer.Start(b, kEventSwingEnd, this, false, false);
}

void AttackAbility::LaunchAttack() {
    StartBackswing();
    Widget* const target = CurrentTargetWidget();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const std::int32_t w = currentWeapon == 1 ? 1 : 0;
    if ((flags & kFlagAttackingPoint) != 0) {
        // The ground where the attack-point task aims.
        const auto* const point = dynamic_cast<const PointTask*>(TopUnitTask(*owner));
        if (point != nullptr) DeliverPointHit(*owner, point->x.Value(), point->y.Value(), w);
        return;
    }
    if (target == nullptr) return;
    // The attacked player sees who attacks it a while.
    if (Unit* const unit = CurrentTarget())
        RevealAttackerToTarget(*owner, unit, AttackSwingTime(w) + Real(1));
    const std::int32_t chosen = AttackChooseWeapon(*target);
    // A target that got away beyond the range and its allowance is missed.
    const Real range = std::fmax(kSmallestRange, AttackMaxRange(chosen < 0 ? w : chosen)) + rangeAllowance[w].Value();
    if (!WithinReach(*target, range)) {
        // A missile weapon launches nothing; a blow that falls short shows it.
        if (!WeaponLaunchesMissile(weaponType[w])) ShowMissText(*owner);
        return;
    }
    DeliverHit(*owner, *target, w);
}

DamageInfo AttackAbility::SwingHit(Unit& owner, const std::int32_t w) {
    DamageInfo info = InitDamageInfo(AttackRollDamage(), kDamageKindArmor, &owner,
                                     (flags & kFlagSingleAttack) != 0 ? kDamageFlagSingleAttack : 0,
                                     static_cast<std::uint32_t>(damageWord[w]));
    info.attackType = attackType[w];
    return info;
}

AttackShot AttackAbility::ShotOf(Unit& owner, const std::int32_t w) const {
    AttackShot shot;
    shot.weapon = w;
    shot.weaponType = weaponType[w];
    // The weapon's missile speed, from its type's data.
    shot.speed = GetUnitTypeMissileSpeed(static_cast<TypeCode>(owner.typeRecord), w);
    shot.area = AttackAreaOf(WeaponSplash(w), targetMask[w]);
    shot.bounces = missileValue[w];
    // The weapon's spill radius, kept as its second line value.
    shot.bounceRadius = spillRadius[w].Value();
    shot.damageLoss = missileFactor[w].Value();
    shot.spillDistance = spillDistance[w].Value();
    shot.spillRadius = spillRadius[w].Value();
    shot.minimumDistance = minimumRange.Value();
    return shot;
}

void AttackAbility::DeliverHit(Unit& owner, Widget& target, const std::int32_t w) {
    DamageInfo info = SwingHit(owner, w);
    // The owner's abilities shape the hit before it leaves (an illusion's share of the damage).
    ApplyAttackEffects(owner, &target, info);
    Unit* const unit = dynamic_cast<Unit*>(&target);
    if (WeaponLaunchesMissile(weaponType[w])) {
        // An ability of the owner may launch in the weapon's place.
        if (AbilityTakesOverLaunch(owner, AttackLaunchKind(weaponType[w]), &target, &info)) return;
        AttackShot shot = ShotOf(owner, w);
        shot.target = &target;
        LaunchAttackMissile(owner, shot, info);
        return;
    }
    // Trees and destructables stand on no cell level of their own: no high-ground miss.
    if (unit != nullptr && IsHighGroundMiss(owner, *unit, false)) {
        ShowMissText(owner);
        return;
    }
    // An ability that takes the blow over deals it its own way: the weapon dealt nothing.
    Real dealt = kRealZero;
    if (!AbilityTakesOverLaunch(owner, kAttackLaunchDirect, &target, &info))
        dealt = unit != nullptr ? GetUnitServices().DamageUnit(*unit, info) : target.HandleHit(info);
    NotifyAbilitiesAttackDealt(owner, &target, info, dealt);
    // The unit hit answers its attacker when it is free to.
    if (unit != nullptr && !unit->IsDead()) {
        if (auto* const theirs = dynamic_cast<AttackAbility*>(UnitAttackAbility(*unit)))
            theirs->AttackRespondTo(owner);
    }
}

void AttackAbility::DeliverPointHit(Unit& owner, const Real x, const Real y, const std::int32_t w) {
    if (weaponType[w] != 3 && weaponType[w] != 8) return;
    Vector3 point{x, y, kRealZero};
    if (AbilityTakesOverLaunch(owner, AttackLaunchKind(weaponType[w]), nullptr, &point)) return;
    AttackShot shot = ShotOf(owner, w);
    shot.x = x;
    shot.y = y;
    LaunchAttackMissile(owner, shot, SwingHit(owner, w));
}

void AttackAbility::OnCooldownEnd() {
    if ((flags & kFlagWaiting) != 0) return;
    const std::int32_t w = currentWeapon == 1 ? 1 : 0;
    if ((flags & kFlagAttackingPoint) != 0 && (weaponType[w] == 3 || weaponType[w] == 8)) {
        // Attacking the ground: the next swing needs no target.
        AttackPlaySwingAnimation();
        AttackStartSwingTimers(AttackSwingTime(w), true);
        return;
    }
    if (!attackTarget.IsEmpty()) AttackBeginSwing(false);
}

void AttackAbility::OnSwingEnd() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if ((flags & kFlagSwingFinishing) != 0) {
        flags &= ~kFlagSwingFinishing;
        PopUnitTask(*owner);
        RunUnitTasks(*owner);
        return;
    }
    if ((flags & kFlagSingleAttack) != 0) {
        flags &= ~kFlagSingleAttack;
        AttackStopEngaging(false);
        return;
    }
    Widget* const target = CurrentTargetWidget();
    if ((flags & kFlagAttackingPoint) != 0 || target == nullptr || !CanMove(*owner)) return;
    // A target that stepped away is followed while the cooldown runs.
    if (!WithinReach(*target, EngageRange(*target))) AttackPursue(*target);
}

void AttackAbility::AttackPursue(Widget& target) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (!CanMove(*owner)) {
        AttackStopEngaging(false);
        return;
    }
    // It walks at its walk's speed, not at its swing's.
    if ((flags & kFlagSwingAnimation) != 0) RestoreModelSpeed(*owner);
    // The walk goes over the engagement's task, which runs again when the walk ends.
    const Task* const top = TopUnitTask(*owner);
    if (top == nullptr || top->eventCode != kTaskEngage) return;
    CreateUnitTargetTask(*owner, kTaskWalkToTarget, &target, EngageRange(target));
    RunOwnerTasks();
}

void AttackAbility::AttackEndSwing() {
    waitTimer.Cancel();
    flags &= ~(kFlagWaiting | kFlagAttackingPoint);
    // A swing cut before its damage point leaves no cooldown behind.
    if (launchTimer.IsScheduled()) cooldownTimer.Cancel();
    launchTimer.Cancel();
    currentWeapon = 0;
    WatchTarget(false);
    attackTarget.Clear();
}

void AttackAbility::WatchTarget(const bool on) {
    // Only a unit tells of its going and changes hands; another widget's death ends the
    // engagement at the next swing's check.
    Unit* const unit = CurrentTarget();
    if (unit == nullptr) return;
    ListenForWidgetGone(*unit, this, on);
    ListenForOwnerChange(*unit, *this, on);
}

}  // namespace tessera
