/*
 * Ties the class AbilityAeat to its code "Aeat"; nothing else happens here.
 */
#include "sim/abilities/classes/abilities/ability_aeat.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAeat, "Aeat")

}  // namespace tessera
