/*
 * Binds both area reveal classes to their codes; their behaviour is inline.
 */
#include "sim/abilities/classes/reveal/ability_adta_reveal_area.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAdta, "Adta")
TESSERA_BIND_CLASS(AbilityAOfs, "AOfs")

}  // namespace tessera
