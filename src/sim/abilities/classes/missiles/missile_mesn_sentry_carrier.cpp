/*
 * Binds MissileMesn to its class code and defines no behaviour here.
 */
#include "sim/abilities/classes/missiles/missile_mesn_sentry_carrier.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(MissileMesn, "Mesn")

}  // namespace tessera
