#include "sim/abilities/classes/economy/ability_ahrl_lumber_harvest.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AbilityAhrl::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAhrr::AbilityLoadData(unit, row);
    ApplyLevelValues(unit);
}

void AbilityAhrl::ApplyLevelValues(Unit& unit) {
    unit.SetFlags(unit.Flags() | kOwnerFlagChops);
    searchRadius.SetValue(LevelValue(kSearchRadiusSlot));
    lumberPerStroke = static_cast<std::int32_t>(LevelValue(kLumberPerStrokeSlot));
    lumberCapacity = static_cast<std::int32_t>(LevelValue(kLumberCapacitySlot));
    const auto* const attack =
        dynamic_cast<const AttackAbility*>(FindAbility(unit, AttackAbility::kTypeCode));
    if (attack == nullptr) {
        strokeDelay.SetValue(kUnarmedStrokeDelay);
        recoveryDelay.SetValue(kUnarmedStrokeDelay);
        return;
    }
    strokeDelay.SetValue(attack->damagePoint[0].Value());
    recoveryDelay.SetValue(attack->backswing[0].Value());
}

void AbilityAhrl::OnRemoval() {
    if (Unit* const owner = OwnerUnitOfAbility()) owner->SetFlags(owner->Flags() & ~kOwnerFlagChops);
    chopTimer.Cancel();
    AbilityAhrr::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAhrl, "Ahrl")

}  // namespace tessera
