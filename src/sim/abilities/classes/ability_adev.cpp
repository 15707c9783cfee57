/*
 * Binds the class AbilityAdev to its code "Adev".
 */
#include "sim/abilities/classes/ability_adev.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAdev, "Adev")

}  // namespace tessera
