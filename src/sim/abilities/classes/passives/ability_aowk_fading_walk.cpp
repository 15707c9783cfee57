/*
 * Fades the caster and speeds it up through one "BOwk" that carries both effects. The speed bonus
 * is added at the attach and subtracted at the removal, and the ability's block follows the same
 * span, so both must stay paired.
 */
#include "sim/abilities/classes/passives/ability_aowk_fading_walk.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

// The sign is 1 to give the bonus and -1 to take it back: a walkBonus of 0.25 adds 0.25 to the
// factor, then -0.25. The value must therefore not change while the buff is on.
void BuffBOwk::AddBonus(Unit& unit, const Real sign) const {
    if (walkBonus.Value() == kRealZero) return;
    auto* const move = dynamic_cast<UnitOwnedAgent*>(UnitMoveAbility(unit));
    if (AbilityOperations* const moving = move != nullptr ? move->AsAbility() : nullptr)
        moving->AddMoveSpeedFactor(sign * walkBonus.Value());
}

void BuffBOwk::WalkAttach(Unit& unit, const Real duration, const Real fade, const Real bonus) {
    walkBonus.SetValue(bonus);
    BinvAttach(unit, duration, fade);
    AddBonus(unit, Real(1));
}

void BuffBOwk::RemoveBuff() {
    // The owner is read before the base removal, which may detach the buff from it.
    Unit* const owner = OwnerUnit(*this);
    BuffBinv::RemoveBuff();
    if (owner != nullptr) AddBonus(*owner, Real(-1));
}

void BuffBOwk::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    AbilityBonusRecord& record = (owner->unitFlags & kUnitFlagSecondRecord) != 0 ? extra : shown;
    record.moveSpeed += walkBonus.Value();
}

void AbilityAOwk::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (auto* const walk = dynamic_cast<BuffBOwk*>(CreateAgent(BuffBOwk::kTypeCode))) {
        // One block is taken for each buff created and given back in OnAbilityRemoved. A failed
        // creation takes none, so the ability cannot stay blocked without a buff to end it.
        AbilityAddBlock();
        walk->WalkAttach(*owner, LevelValue(kDurationSlot) + durationBonus.Value(), LevelValue(kFadeSlot),
                         LevelValue(kBonusSlot));
        AddAbilityAndNotify(*owner, *walk);
    }
}

void AbilityAOwk::OnAbilityRemoved(const Agent& ability) {
    if (dynamic_cast<const BuffBOwk*>(&ability) != nullptr) AbilityRemoveBlock();
}

TESSERA_BIND_CLASS(BuffBOwk, "BOwk")
TESSERA_BIND_CLASS(AbilityAOwk, "AOwk")

}  // namespace tessera
