/*
 * Saves and loads watchRef and sentinelTimer behind the state of AbilityAAsm. Both methods must
 * keep that order, because each part is found only by its position in the stream.
 */
#include "sim/abilities/classes/ability_aesn.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

void AbilityAesn::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::SaveState(stream);
    WriteHandleRefPtr(stream, watchRef.Get());
    sentinelTimer.Save(stream);
}

void AbilityAesn::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::LoadState(stream);
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, watchRef);
    // A failure while reading watchRef ends the load here, which leaves sentinelTimer untouched.
    if (stream.Failed()) return;
    sentinelTimer.Load(stream);
}

TESSERA_BIND_CLASS(AbilityAesn, "Aesn")

}  // namespace tessera
