/*
 * Binds the sleep's short stun, whose behaviour comes from BuffBSTN.
 */
#include "sim/abilities/classes/buffs/buff_bust_sleep_stun.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBUst, "BUst")

}  // namespace tessera
