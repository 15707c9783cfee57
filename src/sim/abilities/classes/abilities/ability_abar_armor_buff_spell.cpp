#include "sim/abilities/classes/abilities/ability_abar_armor_buff_spell.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAbar, "Abar")

}  // namespace tessera
