/*
 * Binds the class AbilityAHtb to its code "AHtb".
 */
#include "sim/abilities/classes/ability_ahtb.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHtb, "AHtb")

}  // namespace tessera
