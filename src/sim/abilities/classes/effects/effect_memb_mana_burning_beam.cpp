#include "sim/abilities/classes/effects/effect_memb_mana_burning_beam.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(TimedObjectMEmb, "MEmb")

}  // namespace tessera
