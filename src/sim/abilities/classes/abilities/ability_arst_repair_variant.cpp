/*
 * Binds AbilityArst, the repair under its own orders, to "Arst".
 */
#include "sim/abilities/classes/abilities/ability_arst_repair_variant.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityArst, "Arst")

}  // namespace tessera
