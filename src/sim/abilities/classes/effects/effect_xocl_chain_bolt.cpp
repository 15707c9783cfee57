/*
 * Binds the bolt's class to the type code "XOcl".
 */
#include "sim/abilities/classes/effects/effect_xocl_chain_bolt.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(TimedObjectXOcl, "XOcl")

}  // namespace tessera
