/*
 * Binds BuffBHav to the code "BHav" and defines no methods.
 */
#include "sim/abilities/classes/buffs/buff_bhav.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBHav, "BHav")

}  // namespace tessera
