/*
 * Binds AbilityBtrv to the code "Btrv" and does nothing else.
 */
#include "sim/abilities/classes/abilities/ability_btrv.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityBtrv, "Btrv")

}  // namespace tessera
