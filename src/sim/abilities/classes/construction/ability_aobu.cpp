/*
 * Binds the class AbilityAObu to the type code "AObu".
 */
#include "sim/abilities/classes/construction/ability_aobu.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAObu, "AObu")

}  // namespace tessera
