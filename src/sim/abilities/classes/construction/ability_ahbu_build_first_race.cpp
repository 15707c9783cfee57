/*
 * Binds AbilityAHbu to "AHbu"; the class adds constants to AbilityABld, no methods.
 */
#include "sim/abilities/classes/construction/ability_ahbu_build_first_race.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHbu, "AHbu")

}  // namespace tessera
