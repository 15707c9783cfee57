/*
 * Binds the three record classes to the codes that their kTypeCode members hold.
 */
#include "sim/units/records/game_records.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(ResultRecord, "rslt")
TESSERA_BIND_CLASS(DetectionRecord, "Cdet")
TESSERA_BIND_CLASS(ShareRecord, "Csha")

}  // namespace tessera
