/*
 * Binds BuffBhwd to the code "Bhwd"; its timed life is inherited.
 */
#include "sim/abilities/classes/buffs/buff_bhwd_ward_timed_life.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBhwd, "Bhwd")

}  // namespace tessera
