/*
 * Saves and loads manaEffect, manaTimer and watchRef, in that order, behind the state of
 * AbilityAAat. A change to the order in one method needs the same change in the other, or the load
 * would take one member's data for another's.
 */
#include "sim/abilities/classes/ability_ambt.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/classes/typed_ref_io.h"
#include "object/handle_ref.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/classes/ability_aaat.h"

namespace tessera {

void AbilityAmbt::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAat::SaveState(stream);
    WriteTypedRef(stream, manaEffect);
    manaTimer.Save(stream);
    WriteHandleRefPtr(stream, watchRef.Get());
}

void AbilityAmbt::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAat::LoadState(stream);
    if (stream.Failed()) return;
    ReadTypedRef(stream, manaEffect);
    // The stream is tested between members, so a failure keeps the later ones at their former
    // values.
    if (stream.Failed()) return;
    manaTimer.Load(stream);
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, watchRef);
}

TESSERA_BIND_CLASS(AbilityAmbt, "Ambt")

}  // namespace tessera
