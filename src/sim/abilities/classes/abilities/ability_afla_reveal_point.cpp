/*
 * Ties AbilityAfla to its code "Afla"; the class itself is declared elsewhere.
 */
#include "sim/abilities/classes/abilities/ability_afla_reveal_point.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAfla, "Afla")

}  // namespace tessera
