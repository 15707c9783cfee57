#include "sim/abilities/classes/abilities/ability_aeat_eat_widget.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAeat, "Aeat")

}  // namespace tessera
