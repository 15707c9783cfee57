#include "sim/abilities/classes/abilities/ability_ahds_shield_toggle.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHds, "AHds")

}  // namespace tessera
