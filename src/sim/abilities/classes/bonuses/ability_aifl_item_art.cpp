#include "sim/abilities/classes/bonuses/ability_aifl_item_art.h"

#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"

namespace tessera {

void AbilityAIfl::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbonAttach(unit, false);
    // The row's values mean nothing to a holder, but its code does: the carrier is found to hold
    // the item's ability, and the art is the row's, by it.
    code = CodeFromString(row.GetString(ability_columns::kCode));
}

void AbilityAIfl::OnAbilityRemoved(const Agent& leaving) {
    if (&leaving == this) AbonDetach();
}

void AbilityAIfl::ShowArt() {
    AbonCreateEffects(1, false);
}

TESSERA_BIND_CLASS(AbilityAIfl, "AIfl")
TESSERA_BIND_CLASS(AbilityAIfm, "AIfm")
TESSERA_BIND_CLASS(AbilityAIfo, "AIfo")
TESSERA_BIND_CLASS(AbilityAIfe, "AIfe")
TESSERA_BIND_CLASS(AbilityAIfn, "AIfn")

}  // namespace tessera
