/*
 * Takes a unit's movement and attack rate away at once and hands them back in equal steps.
 * PurgeApply sets the two factors, takes them from the unit's move and attack abilities and starts
 * one repeating timer for each half; the timer events come back through DeliverEvent to the tick
 * methods. The factors record what is still taken, so each tick and OnBuffRemove must change
 * factor and ability together, or the unit would not get back the amount it lost.
 */
#include "sim/abilities/classes/cleansing/buff_bprg_purge_slow.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {
namespace {

// Null when the unit has no such move ability; callers then skip the movement half.
AbilityOperations* MoveOf(const Unit& unit) {
    auto* const move = dynamic_cast<UnitOwnedAgent*>(UnitMoveAbility(unit));
    return move != nullptr ? move->AsAbility() : nullptr;
}

AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

bool Remains(const Real factor) {
    return !(RealAbs(factor) < BuffBprg::kLeastFactor);
}

}  // namespace

void BuffBprg::PurgeApply(Unit& target, const Real time, Unit* const purger, const Real moveSteps,
                          const Real attackSteps) {
    // The extra 0.01 lets the last step land before the buff expires: 8 s in four steps ticks at
    // 2, 4, 6 and 8 s, and the buff ends at 8.01 s.
    BuffAttach(target, time + 0.01f, true);
    SetToLiveAgent(source, purger);
    // Four steps give back 0.25 each. A step count of 0 leaves both step and factor at 0, so that
    // half takes nothing.
    moveStep.SetValue(moveSteps != kRealZero ? 1.0f / moveSteps : kRealZero);
    attackStep.SetValue(attackSteps != kRealZero ? 1.0f / attackSteps : kRealZero);
    moveFactor.SetValue(moveSteps != kRealZero ? 1.0f : kRealZero);
    attackFactor.SetValue(attackSteps != kRealZero ? 1.0f : kRealZero);
    if (AbilityOperations* const moving = MoveOf(target)) {
        moving->AddMoveSpeedFactor(-moveFactor.Value());
        // The move hold begins even if the movement factor is 0, and OnBuffRemove ends it once in
        // return.
        moving->BeginMoveHold();
    }
    if (AttackAbility* const attack = AttackOf(target)) attack->AttackAddRateDelta(-attackFactor.Value());
    // A half with 0 steps has a factor of 0, so this test also keeps the division by the step
    // count from running on 0.
    if (Remains(moveFactor.Value())) moveTimer.Start(time / moveSteps, kMoveTickEvent, this, true, false);
    if (Remains(attackFactor.Value()))
        attackTimer.Start(time / attackSteps, kAttackTickEvent, this, true, false);
}

void BuffBprg::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kMoveTickEvent:
            MoveTick();
            return;
        case kAttackTickEvent:
            AttackTick();
            return;
        default:
            Buff::DeliverEvent(event);
    }
}

void BuffBprg::MoveTick() {
    Unit* const unit = OwnerUnit(*this);
    AbilityOperations* const moving = unit != nullptr ? MoveOf(*unit) : nullptr;
    // The timer repeats, so a tick may come when only a rounding remainder below kLeastFactor is
    // left; it then changes nothing.
    if (moving == nullptr || !Remains(moveFactor.Value())) return;
    // The old share goes back whole before the smaller one is taken: from 1 to 0.75 the ability
    // gets +1 and then -0.75, a net gain of one step.
    moving->AddMoveSpeedFactor(moveFactor.Value());
    moveFactor.SetValue(moveFactor.Value() - moveStep.Value());
    moving->AddMoveSpeedFactor(-moveFactor.Value());
}

void BuffBprg::AttackTick() {
    Unit* const unit = OwnerUnit(*this);
    AttackAbility* const attack = unit != nullptr ? AttackOf(*unit) : nullptr;
    if (attack == nullptr || !Remains(attackFactor.Value())) return;
    attack->AttackAddRateDelta(attackFactor.Value());
    attackFactor.SetValue(attackFactor.Value() - attackStep.Value());
    attack->AttackAddRateDelta(-attackFactor.Value());
}

// Works at any moment of the hold: removed 4.5 s into an 8 s purge of four move and two attack
// steps, it returns 0.5 of each.
void BuffBprg::OnBuffRemove() {
    moveTimer.Cancel();
    attackTimer.Cancel();
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    if (AbilityOperations* const moving = MoveOf(*unit)) {
        moving->AddMoveSpeedFactor(moveFactor.Value());
        moving->EndMoveHold();
    }
    if (AttackAbility* const attack = AttackOf(*unit)) attack->AttackAddRateDelta(attackFactor.Value());
    // With the factors at 0, what was just returned can't be given back again or reported as a
    // penalty.
    moveFactor.SetValue(kRealZero);
    attackFactor.SetValue(kRealZero);
    if (auto* const purger = dynamic_cast<Unit*>(ResolveHandle(source.Handle()))) {
        DamageInfo notice = InitDamageInfo(kRealZero, 0, purger, kNoticeDamageFlags, 0);
        GetUnitServices().DamageUnit(*unit, notice);
    }
}

void BuffBprg::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr) return;
    AbilityBonusRecord& record = (unit->unitFlags & kUnitFlagSecondRecord) != 0 ? extra : shown;
    record.moveSpeed -= moveFactor.Value();
    // The attack penalty is one factor for the unit, so every weapon in the record shows the same
    // amount.
    for (AbilityBonusRecord::Weapon& weapon : record.weapons) weapon.factorB -= attackFactor.Value();
}

TESSERA_BIND_CLASS(BuffBprg, "Bprg")

}  // namespace tessera
