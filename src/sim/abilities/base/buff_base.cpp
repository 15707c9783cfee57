#include "sim/abilities/base/buff_base.h"

#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

using platform::objects::MemoryStream;

void AbilityABon::SaveState(MemoryStream& stream) {
    GameAgent::SaveState(stream);
    WriteTypedRefArray(stream, effectRefs);
}

void AbilityABon::LoadState(MemoryStream& stream) {
    GameAgent::LoadState(stream);
    if (stream.Failed()) return;
    ReadTypedRefArray(stream, effectRefs);
}

void Buff::SaveState(MemoryStream& stream) {
    AbilityABon::SaveState(stream);
    buffTimer.Save(stream);
}

void Buff::LoadState(MemoryStream& stream) {
    AbilityABon::LoadState(stream);
    if (stream.Failed()) return;
    buffTimer.Load(stream);
}

TESSERA_BIND_CLASS(AbilityABon, "ABon")
TESSERA_BIND_CLASS(Buff, "buff")

}  // namespace tessera
