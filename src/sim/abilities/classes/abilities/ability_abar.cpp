/*
 * Binds the class to its type code and adds no behaviour.
 */
#include "sim/abilities/classes/abilities/ability_abar.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAbar, "Abar")

}  // namespace tessera
