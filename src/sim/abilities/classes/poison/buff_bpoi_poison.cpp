/*
 * Keeps a unit's poison and its two slows in step. PoisonUnit starts a buff or renews the carried
 * one. The stored slows are what was taken from the unit's move factor and attack rate, so the
 * same amounts must be given back on a renewal or removal, and they may change only between giving
 * back the old and taking the new.
 */
#include "sim/abilities/classes/poison/buff_bpoi_poison.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

AbilityOperations* MoveOf(const Unit& unit) {
    auto* const move = dynamic_cast<UnitOwnedAgent*>(UnitMoveAbility(unit));
    return move != nullptr ? move->AsAbility() : nullptr;
}

AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

bool Locked(const Unit& unit) {
    return (unit.unitFlags & kUnitFlagSecondRecord) != 0;
}

}  // namespace

void BuffBpoi::ApplySlows(Unit& unit, const Real sign) const {
    // A slow of 0.3 with sign -1 lowers the factor by 0.3, and sign 1 restores it. A unit without
    // a move or attack ability skips that half.
    if (AbilityOperations* const moving = MoveOf(unit)) moving->AddMoveSpeedFactor(sign * moveSlow.Value());
    if (AttackAbility* const attack = AttackOf(unit)) attack->AttackAddRateDelta(sign * attackSlow.Value());
}

void BuffBpoi::StartPoison(Unit& target, Unit* source, const PoisonValues& values) {
    DotBuffAttach(target, source, values.duration, values.damagePerSecond);
    // The values are stored before ApplySlows, which reads them from the members.
    moveSlow.SetValue(values.moveSlow);
    attackSlow.SetValue(values.attackSlow);
    ApplySlows(target, Real(-1));
    if (AbilityOperations* const moving = MoveOf(target)) moving->BeginMoveHold();
}

void BuffBpoi::RefreshPoison(Unit* source, const PoisonValues& values) {
    DotBuffRestack(source, values.duration, values.damagePerSecond, true);
    Unit* const owner = OwnerUnit(*this);
    // The old slows come off while they are still stored. Going from 0.3 to 0.5 adds 0.3 and then
    // takes 0.5; overwriting first would leave the unit 0.3 too slow for good. The move hold from
    // the start stays as it is.
    if (owner != nullptr) ApplySlows(*owner, Real(1));
    moveSlow.SetValue(values.moveSlow);
    attackSlow.SetValue(values.attackSlow);
    if (owner != nullptr) ApplySlows(*owner, Real(-1));
}

void BuffBpoi::RemoveBuff() {
    // The owner is read before the base removal, so the slows and the move hold can be undone
    // whatever that does to the link.
    Unit* const owner = OwnerUnit(*this);
    BuffBlDT::RemoveBuff();
    if (owner == nullptr) return;
    ApplySlows(*owner, Real(1));
    if (AbilityOperations* const moving = MoveOf(*owner)) moving->EndMoveHold();
}

void BuffBpoi::OnAbilityAdded(const Agent& ability) {
    const Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr || &ability == this) return;
    // An ability gained later missed the slows of StartPoison, so it gets its share here;
    // otherwise the removal would give back what was never taken.
    if (&ability == UnitMoveAbility(*owner)) {
        if (AbilityOperations* const moving = MoveOf(*owner)) {
            moving->AddMoveSpeedFactor(-moveSlow.Value());
            moving->BeginMoveHold();
        }
    } else if (&ability == UnitAttackAbility(*owner)) {
        if (AttackAbility* const attack = AttackOf(*owner)) attack->AttackAddRateDelta(-attackSlow.Value());
    }
}

void BuffBpoi::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    // A locked owner's slows go into the second record, so the shown one stays unchanged.
    AbilityBonusRecord& record = Locked(*owner) ? extra : shown;
    record.moveSpeed -= moveSlow.Value();
    for (AbilityBonusRecord::Weapon& weapon : record.weapons) weapon.factorB -= attackSlow.Value();
}

void PoisonUnit(Unit& target, Unit* source, const TypeCode buffCode, const PoisonValues& values) {
    if (auto* const carried =
            dynamic_cast<BuffBpoi*>(FindAbility(target, buffCode, false, false, true, true))) {
        carried->RefreshPoison(source, values);
        return;
    }
    auto* const buff = dynamic_cast<BuffBpoi*>(CreateAgent(buffCode));
    if (buff == nullptr) return;
    // The poison is started before the buff joins the list and the other abilities are told of it.
    buff->StartPoison(target, source, values);
    AddAbilityAndNotify(target, *buff);
}

TESSERA_BIND_CLASS(BuffBpoi, "Bpoi")
TESSERA_BIND_CLASS(BuffBspo, "Bspo")

}  // namespace tessera
