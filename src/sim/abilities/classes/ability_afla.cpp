/*
 * Binds the class AbilityAfla to its code "Afla".
 */
#include "sim/abilities/classes/ability_afla.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAfla, "Afla")

}  // namespace tessera
