/*
 * Binds AbilityACtb to its code; its order id is inline.
 */
#include "sim/abilities/classes/abilities/ability_actb_stun_bolt_variant.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityACtb, "ACtb")

}  // namespace tessera
