/*
 * Passes queue searches on to the ability services and keeps two handle references behind the
 * state of AbilityABbs. Saving and loading must walk the same order, parent, queueRefA, queueRefB,
 * since the state methods write no names or tags of their own.
 */
#include "sim/abilities/classes/ability_abqu.h"

#include "base/game_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/ability_abbs.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

void AbilityABqu::SearchQueue(std::int32_t value) {
    GetAbilityServices().ABquQueueSearch(*this, value);
}

void AbilityABqu::SaveState(MemoryStream& stream) {
    AbilityABbs::SaveState(stream);
    WriteHandleRefPtr(stream, queueRefA.Get());
    WriteHandleRefPtr(stream, queueRefB.Get());
}

void AbilityABqu::LoadState(MemoryStream& stream) {
    AbilityABbs::LoadState(stream);
    // Once the stream has failed nothing more is read, so the references not yet reached keep
    // their former values.
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, queueRefA);
    if (stream.Failed()) return;
    ReadHandleRefPtr(stream, queueRefB);
}

TESSERA_BIND_CLASS(AbilityABqu, "ABqu")

}  // namespace tessera
