/*
 * Binds "AIpi" to its class; its behaviour is inherited from "Apiv".
 */
#include "sim/abilities/classes/passives/ability_aipi_passive_fade_variant.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAIpi, "AIpi")

}  // namespace tessera
