#include "sim/abilities/classes/raise/ability_ahre_hero_raise_dead.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHre, "AHre")

}  // namespace tessera
