/*
 * Binds BuffBfae to the code "Bfae" and defines no methods.
 */
#include "sim/abilities/classes/buffs/buff_bfae_reduced_armor_detected.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBfae, "Bfae")

}  // namespace tessera
