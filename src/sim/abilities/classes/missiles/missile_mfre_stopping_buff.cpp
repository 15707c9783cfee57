#include "sim/abilities/classes/missiles/missile_mfre_stopping_buff.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(MissileMfre, "Mfre")

}  // namespace tessera
