/*
 * Binds AbilityAUan to the code "AUan"; the methods it declares are defined inline in its header.
 */
#include "sim/abilities/classes/abilities/ability_auan.h"

#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAUan, "AUan")

}  // namespace tessera
