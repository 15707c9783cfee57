/*
 * Binds the stun bolt's class to the type code "AHtb".
 */
#include "sim/abilities/classes/abilities/ability_ahtb_stun_bolt.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAHtb, "AHtb")

}  // namespace tessera
