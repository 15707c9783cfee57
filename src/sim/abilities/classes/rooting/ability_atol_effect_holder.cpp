/*
 * Binds the effect holder's class to its type code "Atol".
 */
#include "sim/abilities/classes/rooting/ability_atol_effect_holder.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAtol, "Atol")

}  // namespace tessera
