/*
 * Binds the buff that hides its unit; BuffBINV does the work.
 */
#include "sim/abilities/classes/buffs/buff_bvul.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBvul, "Bvul")

}  // namespace tessera
