#include "sim/abilities/classes/buffs/buff_bhds_shield.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBHds, "BHds")

}  // namespace tessera
