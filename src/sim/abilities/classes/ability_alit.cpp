/*
 * Saves and loads the single word wordA directly behind the state of GameAgent.
 */
#include "sim/abilities/classes/ability_alit.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

void AbilityAlit::SaveState(MemoryStream& stream) {
    GameAgent::SaveState(stream);
    stream.WriteUInt32(wordA);
}

void AbilityAlit::LoadState(MemoryStream& stream) {
    GameAgent::LoadState(stream);
    if (stream.Failed()) return;
    const std::uint32_t stored = stream.ReadUInt32();
    // The word goes through a local first, so a failed read leaves wordA as it was instead of
    // storing whatever the read returned.
    if (!stream.Failed()) wordA = stored;
}

TESSERA_BIND_CLASS(AbilityAlit, "Alit")

}  // namespace tessera
