/*
 * Binds "Agho" to its class; its behaviour is inherited from "Apiv".
 */
#include "sim/abilities/classes/passives/ability_agho_passive_fade_variant.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAgho, "Agho")

}  // namespace tessera
