/*
 * Binds AbilityAUbu to the class code "AUbu" and holds nothing else.
 */
#include "sim/abilities/classes/construction/ability_aubu_build_fourth_race.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAUbu, "AUbu")

}  // namespace tessera
