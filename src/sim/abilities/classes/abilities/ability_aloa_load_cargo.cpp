#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAloa, "Aloa")

}  // namespace tessera
