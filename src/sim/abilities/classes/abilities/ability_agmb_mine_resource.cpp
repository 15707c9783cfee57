/*
 * Ties the mine ability's class to the code "Agmb", nothing more.
 */
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAgmb, "Agmb")

}  // namespace tessera
