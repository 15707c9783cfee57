/*
 * Binds the class AbilityACad to the type code "ACad".
 */
#include "sim/abilities/classes/abilities/ability_acad.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityACad, "ACad")

}  // namespace tessera
