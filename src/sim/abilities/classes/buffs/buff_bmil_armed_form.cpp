/*
 * Binds BuffBmil to the code "Bmil" and defines no methods.
 */
#include "sim/abilities/classes/buffs/buff_bmil_armed_form.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBmil, "Bmil")

}  // namespace tessera
