#include "sim/abilities/classes/abilities/ability_ausl_sleep.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAUsl, "AUsl")

}  // namespace tessera
