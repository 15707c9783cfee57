#include "sim/abilities/classes/bonuses/ability_aifl_item_art.h"

#include "object/classes/class_binding.h"

namespace tessera {

void AbilityAIfl::AbilityLoadData(Unit& unit, const AbilityDataRow& /*row*/) {
    AbonAttach(unit, false);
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
