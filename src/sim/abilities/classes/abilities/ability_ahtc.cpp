/*
 * Binds the class AbilityAHtc to the type code "AHtc".
 */
#include "sim/abilities/classes/abilities/ability_ahtc.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHtc, "AHtc")

}  // namespace tessera
