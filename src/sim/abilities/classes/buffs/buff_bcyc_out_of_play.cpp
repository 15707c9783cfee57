#include "sim/abilities/classes/buffs/buff_bcyc_out_of_play.h"

#include "object/classes/class_binding.h"
#include "object/classes/typed_ref_io.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBcyc, "Bcyc")

}  // namespace tessera
