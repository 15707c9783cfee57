// The attack ability's engagement and swing: a swing starts when the target is within the
// weapon's range, the damage lands at the damage point when the target is still within range plus
// the allowance, and the next swing waits for the cooldown; the rate factor shortens all three.

#include <cmath>

#include "object/handle_table.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/damage_info.h"
#include "sim/units/unit.h"
#include "sim/units/unit_services.h"

namespace tessera {

namespace {

// Armor applies to an attack's hit.
constexpr std::uint32_t kDamageKindArmor = 16;
// How often an engaged attack looks again at a target out of its reach.
constexpr Real kReachPoll = 0.25f;

}  // namespace

Unit* AttackAbility::LiveTarget() const {
    Unit* const target = CurrentTarget();
    if (target == nullptr || target->IsDead()) return nullptr;
    return AttackCheckTarget(target, false) == 0 ? target : nullptr;
}

bool AttackAbility::WithinReach(const Unit& target, const Real extra) const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return false;
    const Vector3 a = owner->GetPositionRef()->GetPosition();
    const Vector3 b = target.GetPositionRef()->GetPosition();
    const Real dx = a.x - b.x;
    const Real dy = a.y - b.y;
    // The range runs from body edge to body edge.
    const Real reach = AttackMaxRange(currentWeapon) + extra + owner->GetPositionRef()->GetRadius() +
                       target.GetPositionRef()->GetRadius();
    return dx * dx + dy * dy <= reach * reach;
}

void AttackAbility::AttackEngage(Unit& target) {
    const std::int32_t w = AttackChooseWeapon(target);
    if (w < 0) return;
    SetToLiveAgent(attackTarget, &target);
    pendingTarget.Clear();
    currentWeapon = w;
    flags |= kFlagEngaged;
    // A swing under way finishes first; the new target is taken at the next one.
    if (launchTimer.IsScheduled() || cooldownTimer.IsScheduled()) return;
    StartSwing();
}

void AttackAbility::AttackStopEngaging(const bool clearPending) {
    attackTarget.Clear();
    if (clearPending) pendingTarget.Clear();
    flags &= ~kFlagEngaged;
    launchTimer.Cancel();
    backswingTimer.Cancel();
    waitTimer.Cancel();
}

void AttackAbility::StartSwing() {
    Unit* const target = LiveTarget();
    if (target == nullptr) {
        OnCooldownEnd();
        return;
    }
    const std::int32_t w = AttackChooseWeapon(*target);
    if (w < 0) {
        AttackStopEngaging(false);
        return;
    }
    currentWeapon = w;
    if (!WithinReach(*target, kRealZero)) {
        // Walking into range is the move orders' part; until the target comes near, look again.
        waitTimer.Start(kReachPoll, kEventWait, this, false, false);
        return;
    }
    const Real factor = AttackRateFactor(w);
    launchTimer.Start(SafeDivide(damagePoint[w].Value(), factor), kEventLaunch, this, false, false);
    cooldownTimer.Start(AttackSwingTime(w), kEventCooldownEnd, this, false, false);
}

void AttackAbility::Launch() {
    const std::int32_t w = currentWeapon == 1 ? 1 : 0;
    backswingTimer.Start(SafeDivide(backswing[w].Value(), AttackRateFactor(w)), kEventSwingEnd, this, false, false);
    Unit* const target = LiveTarget();
    Unit* const owner = OwnerUnitOfAbility();
    // A target that got away beyond the range and its allowance is missed.
    if (target == nullptr || owner == nullptr || !WithinReach(*target, rangeAllowance[w].Value())) return;
    DamageInfo info = InitDamageInfo(AttackRollDamage(), kDamageKindArmor, owner, 0,
                                     static_cast<std::uint32_t>(damageWord[w]));
    info.attackType = attackType[w];
    GetUnitServices().DamageUnit(*target, info);
    // The unit hit answers its attacker when it is free to.
    if (!target->IsDead()) {
        if (auto* const theirs = dynamic_cast<AttackAbility*>(UnitAttackAbility(*target))) theirs->AttackRespondTo(*owner);
    }
}

void AttackAbility::OnCooldownEnd() {
    if (LiveTarget() != nullptr) {
        StartSwing();
        return;
    }
    const bool hadTarget = !attackTarget.IsEmpty();
    AttackStopEngaging(false);
    if (!hadTarget) return;
    if (Unit* const next = AttackFindTarget(false)) AttackEngage(*next);
}

void AttackAbility::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kEventAcquire:
            OnAcquireTimer();
            return;
        case kEventLaunch:
            Launch();
            return;
        case kEventCooldownEnd:
        case kEventWait:
            OnCooldownEnd();
            return;
        case kEventSwingEnd:
            return;
        case kEventMoveHoldEnd:
            return;
        default:
            break;
    }
    if (event.code == kEventIgnoreEnd) {
        // The slot whose timer ran out is emptied.
        for (std::int32_t i = 0; i < kIgnoreSlots; ++i) {
            if (!ignoreTimers[i].IsScheduled()) ignoredTargets[i].Clear();
        }
        return;
    }
    AbilityPowr::DeliverEvent(event);
}

}  // namespace tessera
