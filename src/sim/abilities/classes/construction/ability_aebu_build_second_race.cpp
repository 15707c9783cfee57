/*
 * Binds AbilityAEbu to the code "AEbu"; the class inherits its behaviour from AbilityANbu.
 */
#include "sim/abilities/classes/construction/ability_aebu_build_second_race.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAEbu, "AEbu")

}  // namespace tessera
