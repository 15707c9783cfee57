/*
 * Binds BuffBhwd to the code "Bhwd" and defines no methods.
 */
#include "sim/abilities/classes/buffs/buff_bhwd.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBhwd, "Bhwd")

}  // namespace tessera
