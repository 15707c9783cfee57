/*
 * Binds the class to its type code; the casting is inherited.
 */
#include "sim/abilities/classes/teleports/ability_aitp_group_to_nearest_hall.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAItp, "AItp")

}  // namespace tessera
