/*
 * Binds BuffBeye under the class name Beye and does nothing else.
 */
#include "sim/abilities/classes/buff_beye.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBeye, "Beye")

}  // namespace tessera
