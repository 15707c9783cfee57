/*
 * Registers the marker's class under its code, adding no behavior.
 */
#include "sim/abilities/classes/auras/buff_blsa_area_damage_marker.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBlsa, "Blsa")

}  // namespace tessera
