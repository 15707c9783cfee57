/*
 * Binds AbilityACdv to its code; its order id is inline.
 */
#include "sim/abilities/classes/abilities/ability_acdv_devour_variant.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityACdv, "ACdv")

}  // namespace tessera
