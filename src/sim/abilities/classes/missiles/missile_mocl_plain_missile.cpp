/*
 * Binds MissileMOcl to its class code; its behaviour is all inherited.
 */
#include "sim/abilities/classes/missiles/missile_mocl_plain_missile.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(MissileMOcl, "MOcl")

}  // namespace tessera
