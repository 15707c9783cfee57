/*
 * Binds the class AbilityAcri to the type code "Acri".
 */
#include "sim/abilities/classes/abilities/ability_acri.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAcri, "Acri")

}  // namespace tessera
