/*
 * Binds the class AbilityACtb to the type code "ACtb".
 */
#include "sim/abilities/classes/abilities/ability_actb.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityACtb, "ACtb")

}  // namespace tessera
