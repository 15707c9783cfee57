/*
 * Passes data loading to the shared ability services and binds the class; the raising itself comes
 * from its base classes.
 */
#include "sim/abilities/classes/items/ability_aian_item_raise_dead.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"

namespace tessera {

void AbilityAIan::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
}

TESSERA_BIND_CLASS(AbilityAIan, "AIan")

}  // namespace tessera
