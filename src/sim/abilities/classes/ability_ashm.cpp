/*
 * Saves and loads shadowTimer behind the state of AbilityAAbt.
 */
#include "sim/abilities/classes/ability_ashm.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

void AbilityAshm::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAbt::SaveState(stream);
    shadowTimer.Save(stream);
}

void AbilityAshm::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAbt::LoadState(stream);
    // The timer's record starts where the parent's state ends, so after a failed parent load there
    // is no valid position to read it from and shadowTimer stays as it is.
    if (stream.Failed()) return;
    shadowTimer.Load(stream);
}

TESSERA_BIND_CLASS(AbilityAshm, "Ashm")

}  // namespace tessera
