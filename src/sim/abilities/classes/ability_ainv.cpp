/*
 * Binds the class AbilityAInv to its code "AInv".
 */
#include "sim/abilities/classes/ability_ainv.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAInv, "AInv")

}  // namespace tessera
