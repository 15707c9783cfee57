#include "sim/abilities/classes/abilities/ability_ahra_attack_modifier_base.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHRa, "AHRa")

}  // namespace tessera
