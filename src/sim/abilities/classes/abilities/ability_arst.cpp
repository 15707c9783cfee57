/*
 * Binds AbilityArst, as its included header declares it, to "Arst".
 */
#include "sim/abilities/classes/abilities/ability_arst.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityArst, "Arst")

}  // namespace tessera
