#include "sim/abilities/classes/missiles/missile_mfro_frost_slow.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(MissileMfro, "Mfro")

}  // namespace tessera
