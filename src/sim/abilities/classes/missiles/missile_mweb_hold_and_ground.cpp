#include "sim/abilities/classes/missiles/missile_mweb_hold_and_ground.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(MissileMweb, "Mweb")

}  // namespace tessera
