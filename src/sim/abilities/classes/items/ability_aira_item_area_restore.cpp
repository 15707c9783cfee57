/*
 * A use runs from SpellEffect to AreaEffect, which searches the radius around the owner, and
 * OnUnitFound then restores each unit the search hands it. LoadData fills the three amounts these
 * steps read, so it has to run before a use.
 */
#include "sim/abilities/classes/items/ability_aira_item_area_restore.h"

#include "bit"
#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/items/item_ability_helpers.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

void AbilityAIra::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
    lifeAmount.SetValue(LevelOneReal(row, ItemValueColumns::kAmount));
    manaAmount.SetValue(LevelOneReal(row, ItemValueColumns::kSecond));
    radius.SetValue(LevelOneReal(row, ItemValueColumns::kAreaRadius));
}

void AbilityAIra::AreaEffect() {
    SearchAroundOwner(*this, radius.Value());
}

std::int32_t AbilityAIra::OnUnitFound(Unit& unit) {
    AbilityServices& services = GetAbilityServices();
    // A non-zero answer from the unit's abilities ends the work here, before the effect shows; the
    // return is 1 all the same.
    if (GetUnitServices().DispatchToAbilities(unit, GetAlternateOrderId(), this) != 0) return 1;
    services.AttachAbilityEffectToUnit(*this, unit);
    // Such a unit has been shown the effect by now but gets neither life nor mana.
    if ((unit.unitFlags & kUnitFlagSecondRecord) != 0) return 1;
    unit.AddLife(lifeAmount.Value());
    AddMana(unit, manaAmount.Value());
    return 1;
}

TESSERA_BIND_CLASS(AbilityAIra, "AIra")

}  // namespace tessera
