/*
 * Binds the class AbilityACdv to the type code "ACdv".
 */
#include "sim/abilities/classes/abilities/ability_acdv.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityACdv, "ACdv")

}  // namespace tessera
