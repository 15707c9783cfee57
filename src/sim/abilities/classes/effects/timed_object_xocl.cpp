/*
 * Binds this timed object's class to the type code "XOcl".
 */
#include "sim/abilities/classes/effects/timed_object_xocl.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(TimedObjectXOcl, "XOcl")

}  // namespace tessera
