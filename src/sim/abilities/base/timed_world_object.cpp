/*
 * Binds the TimedWorldObject class to its type code "B-Ro".
 */
#include "sim/abilities/base/timed_world_object.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(TimedWorldObject, "B-Ro")

}  // namespace tessera
