/*
 * Binds AbilityACad to its code; the class's behaviour is inline.
 */
#include "sim/abilities/classes/abilities/ability_acad_raise_dead_variant.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityACad, "ACad")

}  // namespace tessera
