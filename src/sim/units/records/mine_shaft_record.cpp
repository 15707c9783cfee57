/*
 * Ties MineShaftRecord to the code "shft" through the class binding macro.
 */
#include "sim/units/records/mine_shaft_record.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(MineShaftRecord, "shft")

}  // namespace tessera
