#include "sim/abilities/classes/effects/effect_mlit_beam_line.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(TimedChainObject, "Mlit")

}  // namespace tessera
