/*
 * Binds the class AbilityAHbu to the type code "AHbu".
 */
#include "sim/abilities/classes/construction/ability_ahbu.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHbu, "AHbu")

}  // namespace tessera
