/*
 * Ties AbilityAgmb to its code "Agmb" and holds no logic.
 */
#include "sim/abilities/classes/abilities/ability_agmb.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAgmb, "Agmb")

}  // namespace tessera
