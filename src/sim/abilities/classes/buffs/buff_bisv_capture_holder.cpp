/*
 * Binds BuffBIsv to the code "BIsv"; its behavior is inherited from Buff.
 */
#include "sim/abilities/classes/buffs/buff_bisv_capture_holder.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBIsv, "BIsv")

}  // namespace tessera
