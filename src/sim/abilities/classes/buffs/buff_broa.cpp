/*
 * Binds BuffBroa to its class name and adds no behaviour.
 */
#include "sim/abilities/classes/buffs/buff_broa.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBroa, "Broa")

}  // namespace tessera
