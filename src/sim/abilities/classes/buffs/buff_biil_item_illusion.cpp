/*
 * Binds BuffBIil to the code "BIil"; its illusion behavior is inherited.
 */
#include "sim/abilities/classes/buffs/buff_biil_item_illusion.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBIil, "BIil")

}  // namespace tessera
