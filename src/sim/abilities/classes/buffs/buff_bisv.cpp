/*
 * Binds BuffBIsv to the code "BIsv" and defines no methods.
 */
#include "sim/abilities/classes/buffs/buff_bisv.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBIsv, "BIsv")

}  // namespace tessera
