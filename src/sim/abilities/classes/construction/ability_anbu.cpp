/*
 * Binds the class AbilityANbu to the type code "ANbu".
 */
#include "sim/abilities/classes/construction/ability_anbu.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityANbu, "ANbu")

}  // namespace tessera
