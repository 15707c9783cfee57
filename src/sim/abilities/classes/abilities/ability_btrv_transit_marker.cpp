/*
 * Binds the marker class, which adds only constants, to "Btrv".
 */
#include "sim/abilities/classes/abilities/ability_btrv_transit_marker.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityBtrv, "Btrv")

}  // namespace tessera
