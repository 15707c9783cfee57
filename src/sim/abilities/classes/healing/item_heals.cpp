/*
 * Gives two item spells their effect: one heals the carrier by an amount read at load, the other
 * searches around the carrier and handles each unit found in OnUnitFound. Both heal through
 * HealUnit, which passes over the dead.
 */
#include "sim/abilities/classes/healing/item_heals.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/healing/heal_target.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

void AbilityAIhe::LoadData(Unit& /*unit*/, const AbilityDataRow* row) {
    healAmount.SetValue(LevelOneReal(row, ItemValueColumns::kAmount));
}

std::int32_t AbilityAIhe::AbilityCanCastNow() {
    // A nonzero status from the order check is returned as it is, ahead of the life test.
    if (const std::int32_t status = GetAbilityServices().AbilityHandlesOrder(*this, GetCastOrderId()))
        return status;
    const Unit* const owner = OwnerUnit(*this);
    if (owner != nullptr && !(owner->GetLifeMaximum() > owner->GetLife())) return kStatusLifeFull;
    return AbilityAAsm::AbilityCanCastNow();
}

void AbilityAIhe::SpellEffect() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *owner);
    HealUnit(*owner, healAmount.Value());
}

void AbilityAIha::SpellEffect() {
    SearchAroundOwner(*this, LevelValue(2));
}

std::int32_t AbilityAIha::OnUnitFound(Unit& unit) {
    if (GetUnitServices().DispatchToAbilities(unit, kOrderId, this) != 0) return 1;
    GetAbilityServices().AttachAbilityEffectToUnit(*this, unit);
    // The effect is already attached by now, so a unit with the flag shows it but gains no life.
    if ((unit.unitFlags & kUnitFlagRefusesHeals) == 0) HealUnit(unit, LevelValue(1));
    return 1;
}

TESSERA_BIND_CLASS(AbilityAIhe, "AIhe")
TESSERA_BIND_CLASS(AbilityAIha, "AIha")

}  // namespace tessera
