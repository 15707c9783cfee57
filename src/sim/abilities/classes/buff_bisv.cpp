/*
 * Binds BuffBIsv under the class name BIsv and does nothing else.
 */
#include "sim/abilities/classes/buff_bisv.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBIsv, "BIsv")

}  // namespace tessera
