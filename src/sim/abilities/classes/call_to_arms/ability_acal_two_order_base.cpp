/*
 * Binds the base of the two-order abilities to "Acal".
 */
#include "sim/abilities/classes/call_to_arms/ability_acal_two_order_base.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAcal, "Acal")

}  // namespace tessera
