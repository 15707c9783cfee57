/*
 * Binds the class AbilityAdev to the type code "Adev".
 */
#include "sim/abilities/classes/abilities/ability_adev.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAdev, "Adev")

}  // namespace tessera
