#include "sim/abilities/classes/buffs/buff_buns_unsummon.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBuns, "Buns")

}  // namespace tessera
