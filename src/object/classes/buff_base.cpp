/*
 * Saves and loads the state of two classes, the base class's part first, so loading has to read in
 * exactly the order saving wrote.
 */
#include "object/classes/buff_base.h"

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
    // Once the base part has failed, nothing more is read and buffTimer keeps its old value.
    if (stream.Failed()) return;
    buffTimer.Load(stream);
}

}  // namespace tessera
