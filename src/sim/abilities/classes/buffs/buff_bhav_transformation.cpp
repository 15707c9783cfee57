#include "sim/abilities/classes/buffs/buff_bhav_transformation.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBHav, "BHav")

}  // namespace tessera
