#include "sim/abilities/classes/buffs/buff_bcri_slow.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

TESSERA_BIND_CLASS(BuffBcri, "Bcri")

}  // namespace tessera
