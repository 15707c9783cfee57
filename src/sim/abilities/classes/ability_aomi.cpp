/*
 * Saves and loads imageTimer and then imageEffect behind the state of AbilityAAsp. The order is
 * the format: the timer's record has to be consumed before the effect reference can be found, so
 * both methods must change together.
 */
#include "sim/abilities/classes/ability_aomi.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/classes/typed_ref_io.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

void AbilityAOmi::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsp::SaveState(stream);
    imageTimer.Save(stream);
    WriteTypedRef(stream, imageEffect);
}

void AbilityAOmi::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsp::LoadState(stream);
    if (stream.Failed()) return;
    imageTimer.Load(stream);
    ReadTypedRef(stream, imageEffect);
}

TESSERA_BIND_CLASS(AbilityAOmi, "AOmi")

}  // namespace tessera
