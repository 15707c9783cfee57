/*
 * Binds the roar's buff, whose behaviour comes from BuffBinf.
 */
#include "sim/abilities/classes/buffs/buff_broa_roar_damage.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBroa, "Broa")

}  // namespace tessera
