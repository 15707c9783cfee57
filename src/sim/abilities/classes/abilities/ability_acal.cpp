/*
 * Binds the class AbilityAcal to the type code "Acal".
 */
#include "sim/abilities/classes/abilities/ability_acal.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAcal, "Acal")

}  // namespace tessera
