#include "sim/abilities/classes/abilities/ability_aefn_trees_into_units.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAEfn, "AEfn")

}  // namespace tessera
