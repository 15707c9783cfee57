/*
 * Binds AbilityAren to its type code; its orders are in the header.
 */
#include "sim/abilities/classes/abilities/ability_aren_repair_variant.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAren, "Aren")

}  // namespace tessera
