/*
 * Ties AbilityAfae to its code "Afae" and adds no behaviour.
 */
#include "sim/abilities/classes/abilities/ability_afae_armor_reducing_mark.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAfae, "Afae")

}  // namespace tessera
