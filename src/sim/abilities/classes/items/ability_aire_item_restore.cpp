/*
 * Restores the owner's life and mana at once, by two amounts LoadData takes from the data row.
 * AbilityCanCastNow asks CheckUse first and passes on to the base class only when that answers 0.
 * Use repeats none of these checks.
 */
#include "sim/abilities/classes/items/ability_aire_item_restore.h"

#include "bit"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AbilityAIre::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
    lifeAmount.SetValue(LevelOneReal(row, ItemValueColumns::kAmount));
    manaAmount.SetValue(LevelOneReal(row, ItemValueColumns::kSecond));
}

std::int32_t AbilityAIre::AbilityCanCastNow() {
    if (const std::int32_t status = CheckUse(GetCastOrderId())) return status;
    return AbilityAAsm::AbilityCanCastNow();
}

void AbilityAIre::Use() {
    Unit* const owner = OwnerUnit(*this);
    if (owner == nullptr) return;
    AbilityServices& services = GetAbilityServices();
    services.AttachAbilityEffectToUnit(*this, *owner);
    owner->AddLife(lifeAmount.Value());
    AddMana(*owner, manaAmount.Value());
}

std::int32_t AbilityAIre::CheckUse(std::uint32_t orderId) {
    AbilityServices& services = GetAbilityServices();
    if (const std::int32_t status = services.AbilityHandlesOrder(*this, orderId)) return status;
    const Unit* const owner = OwnerUnit(*this);
    // With no owner there is nothing to measure, which counts as no objection.
    if (owner == nullptr) return 0;
    // Not-less-than makes a value above its maximum count as full. Life 100 of 100 with mana 40 of
    // 50 still gives 0; with mana at 50 the answer is 25.
    const bool manaFull = !(owner->mana.GetValue() < owner->mana.GetMaximum());
    const bool lifeFull = !(owner->GetLife() < owner->GetLifeMaximum());
    return manaFull && lifeFull ? kStatusLifeAndManaFull : 0;
}

TESSERA_BIND_CLASS(AbilityAIre, "AIre")

}  // namespace tessera
