/*
 * Binds the flare's effect class to the type code "Xfla".
 */
#include "sim/abilities/classes/effects/effect_xfla_flare_reveal.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(FlarePointEffect, "Xfla")

}  // namespace tessera
