/*
 * Gives an item's owner mana on use: LoadData takes the amount from the data row,
 * AbilityCanCastNow turns down an owner with nothing to gain, and SpellEffect leads to Use, which
 * shows the effect and adds the amount.
 */
#include "sim/abilities/classes/items/ability_aima_item_mana.h"

#include "bit"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AbilityAIma::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
    amount.SetValue(LevelOneReal(row, ItemValueColumns::kAmount));
    // The amount is given once, when the item is used; carrying the item leaves the owner's mana
    // regeneration alone (the restoration items likewise).
}

std::int32_t AbilityAIma::AbilityCanCastNow() {
    // A refusal here, such as 24 for full mana, is returned before the base class is asked.
    if (const std::int32_t status = CheckUse(GetCastOrderId())) return status;
    return AbilityAAsm::AbilityCanCastNow();
}

void AbilityAIma::Use() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *owner);
    AddMana(*owner, amount.Value());
}

std::int32_t AbilityAIma::CheckUse(std::uint32_t orderId) {
    if (const std::int32_t status = GetAbilityServices().AbilityHandlesOrder(*this, orderId)) return status;
    const Unit* const owner = OwnerUnit(*this);
    // With no owner there is no mana to compare, so this check lets the use pass and Use itself
    // stops.
    if (owner == nullptr) return 0;
    return owner->mana.GetValue() < owner->mana.GetMaximum() ? 0 : kStatusManaFull;
}

TESSERA_BIND_CLASS(AbilityAIma, "AIma")

}  // namespace tessera
