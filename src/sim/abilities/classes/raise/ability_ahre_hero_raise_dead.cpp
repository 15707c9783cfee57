/*
 * Passes the item form's data loading to the shared spell loader, and on disabling cancels the
 * second timer after the base's own stop has run.
 */
#include "sim/abilities/classes/raise/ability_ahre_hero_raise_dead.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"

namespace tessera {

void AbilityAIrs::LoadData(Unit& unit, const AbilityDataRow* row) {
    GetAbilityServices().LoadSpellData(*this, &unit, row);
}

void AbilityAIrs::OnDisabled() {
    AbilityAHre::OnDisabled();
    secondTimer.Cancel();
}

TESSERA_BIND_CLASS(AbilityAHre, "AHre")
TESSERA_BIND_CLASS(AbilityAIrs, "AIrs")

}  // namespace tessera
