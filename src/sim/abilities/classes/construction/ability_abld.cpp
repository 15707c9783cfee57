/*
 * Binds AbilityABld to its type code "ABld".
 */
#include "sim/abilities/classes/construction/ability_abld.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityABld, "ABld")

}  // namespace tessera
