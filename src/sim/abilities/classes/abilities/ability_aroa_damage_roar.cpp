#include "sim/abilities/classes/abilities/ability_aroa_damage_roar.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAroa, "Aroa")

}  // namespace tessera
