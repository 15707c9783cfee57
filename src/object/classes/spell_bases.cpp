/*
 * Saves and loads the raise timer after the parent's state, in the same order both ways.
 */
#include "object/classes/spell_bases.h"

#include "platform/objects/memory_stream.h"

namespace tessera {

void AbilityAUan::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::SaveState(stream);
    raiseTimer.Save(stream);
}

void AbilityAUan::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::LoadState(stream);
    // If the parent's part failed, raiseTimer stays as it was.
    if (stream.Failed()) return;
    raiseTimer.Load(stream);
}

}  // namespace tessera
