/*
 * Binds AreaRecord to its class code, the same as its kTypeCode.
 */
#include "sim/units/records/area_record.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AreaRecord, "spla")

}  // namespace tessera
