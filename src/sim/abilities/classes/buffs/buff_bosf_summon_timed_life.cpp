#include "sim/abilities/classes/buffs/buff_bosf_summon_timed_life.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBOsf, "BOsf")

}  // namespace tessera
