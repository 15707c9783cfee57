#include "sim/abilities/classes/abilities/ability_acri_slowing_spell.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAcri, "Acri")

}  // namespace tessera
