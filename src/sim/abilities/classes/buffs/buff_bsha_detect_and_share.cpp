#include "sim/abilities/classes/buffs/buff_bsha_detect_and_share.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBsha, "Bsha")

}  // namespace tessera
