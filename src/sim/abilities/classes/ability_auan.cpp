/*
 * Saves and loads raiseTimer behind the state of AbilityAAsm; the parent's part must come first in
 * both methods, and a failed parent load leaves the timer unread.
 */
#include "sim/abilities/classes/ability_auan.h"

#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

void AbilityAUan::SaveState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::SaveState(stream);
    raiseTimer.Save(stream);
}

void AbilityAUan::LoadState(platform::objects::MemoryStream& stream) {
    AbilityAAsm::LoadState(stream);
    if (stream.Failed()) return;
    raiseTimer.Load(stream);
}

TESSERA_BIND_CLASS(AbilityAUan, "AUan")

}  // namespace tessera
