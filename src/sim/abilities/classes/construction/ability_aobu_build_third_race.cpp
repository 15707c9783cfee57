/*
 * Binds AbilityAObu to "AObu"; the class inherits its behaviour from AbilityANbu.
 */
#include "sim/abilities/classes/construction/ability_aobu_build_third_race.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAObu, "AObu")

}  // namespace tessera
