/*
 * Binds AbilityAHbh to its code; its overrides are inline in the header.
 */
#include "sim/abilities/classes/attack_modifiers/ability_ahbh_heavy_blow.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHbh, "AHbh")

}  // namespace tessera
