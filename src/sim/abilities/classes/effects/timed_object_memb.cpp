/*
 * Binds this timed object's class to the type code "MEmb".
 */
#include "sim/abilities/classes/effects/timed_object_memb.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(TimedObjectMEmb, "MEmb")

}  // namespace tessera
