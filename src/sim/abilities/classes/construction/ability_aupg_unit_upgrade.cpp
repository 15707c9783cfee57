#include "sim/abilities/classes/construction/ability_aupg_unit_upgrade.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAupg, "Aupg")

}  // namespace tessera
