/*
 * Binds the burrow's hold class to its code "Abun".
 */
#include "sim/abilities/classes/burrow/ability_abun_burrow.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAbun, "Abun")

}  // namespace tessera
