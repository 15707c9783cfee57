/*
 * Binds the class AbilityAHfa to its code "AHfa".
 */
#include "sim/abilities/classes/ability_ahfa.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHfa, "AHfa")

}  // namespace tessera
