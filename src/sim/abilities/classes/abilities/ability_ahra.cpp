/*
 * Binds the class AbilityAHRa to the type code "AHRa".
 */
#include "sim/abilities/classes/abilities/ability_ahra.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHRa, "AHRa")

}  // namespace tessera
