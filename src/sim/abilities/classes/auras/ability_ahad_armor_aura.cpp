/*
 * Binds the armor aura to its type code; its behavior comes from AuraAbility.
 */
#include "sim/abilities/classes/auras/ability_ahad_armor_aura.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHad, "AHad")

}  // namespace tessera
