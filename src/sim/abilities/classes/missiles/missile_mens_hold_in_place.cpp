#include "sim/abilities/classes/missiles/missile_mens_hold_in_place.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(MissileMens, "Mens")

}  // namespace tessera
