/*
 * Binds AbilityArej to its type code; its order id is in the header.
 */
#include "sim/abilities/classes/abilities/ability_arej_heal_over_time.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityArej, "Arej")

}  // namespace tessera
