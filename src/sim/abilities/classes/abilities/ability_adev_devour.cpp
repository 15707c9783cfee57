#include "sim/abilities/classes/abilities/ability_adev_devour.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAdev, "Adev")

}  // namespace tessera
