/*
 * Binds BuffBmil under the class name Bmil and does nothing else.
 */
#include "sim/abilities/classes/buff_bmil.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBmil, "Bmil")

}  // namespace tessera
