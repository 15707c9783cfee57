/*
 * Adds mana to the units found around an item's owner: LoadData reads amount and radius,
 * SpellEffect starts the search, and OnUnitFound treats one unit per call.
 */
#include "sim/abilities/classes/items/ability_aimr_item_area_mana.h"

#include "bit"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

void AbilityAImr::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
    amount.SetValue(LevelOneReal(row, ItemValueColumns::kAmount));
    radius.SetValue(LevelOneReal(row, ItemValueColumns::kSecond));
}

void AbilityAImr::AreaEffect() {
    SearchAroundOwner(*this, radius.Value());
}

std::int32_t AbilityAImr::OnUnitFound(Unit& unit) {
    AbilityServices& services = GetAbilityServices();
    // A nonzero answer from the found unit's abilities spares it both effect and mana; returning 1
    // lets the search go on.
    if (GetUnitServices().DispatchToAbilities(unit, GetAlternateOrderId(), this) != 0) return 1;
    const Real maximum = unit.mana.GetMaximum();
    if ((maximum < 0.0f ? -maximum : maximum) < kLeastMaximumMana) return 1;
    services.AttachAbilityEffectToUnit(*this, unit);
    // A unit with this flag shows the effect but gains no mana.
    if ((unit.unitFlags & kUnitFlagSecondRecord) == 0) AddMana(unit, amount.Value());
    return 1;
}

TESSERA_BIND_CLASS(AbilityAImr, "AImr")

}  // namespace tessera
