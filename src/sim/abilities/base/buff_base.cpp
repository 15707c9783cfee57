#include "sim/abilities/base/buff_base.h"

#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

TESSERA_BIND_CLASS(AbilityABon, "ABon")
TESSERA_BIND_CLASS(Buff, "buff")

}  // namespace tessera
