#include "sim/abilities/classes/abilities/ability_auns_unsummon.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAuns, "Auns")

}  // namespace tessera
