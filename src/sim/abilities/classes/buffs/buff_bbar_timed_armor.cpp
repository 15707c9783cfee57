/*
 * Binds BuffBbar under the class name Bbar and does nothing else.
 */
#include "sim/abilities/classes/buffs/buff_bbar_timed_armor.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBbar, "Bbar")

}  // namespace tessera
