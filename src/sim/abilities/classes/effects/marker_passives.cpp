/*
 * Binds each of the four passive marker classes to its own type code.
 */
#include "sim/abilities/classes/effects/marker_passives.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(MarkerAgyb, "Agyb")
TESSERA_BIND_CLASS(MarkerAsth, "Asth")
TESSERA_BIND_CLASS(MarkerAimp, "Aimp")
TESSERA_BIND_CLASS(MarkerAmgl, "Amgl")

}  // namespace tessera
