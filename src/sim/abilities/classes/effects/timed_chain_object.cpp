/*
 * Binds the timed chain object's class to the code "Mlit".
 */
#include "sim/abilities/classes/effects/timed_chain_object.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(TimedChainObject, "Mlit")

}  // namespace tessera
