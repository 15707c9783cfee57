/*
 * Writes one buff's state to a stream and reads it back in the same order: the Buff part, a real,
 * a counted array of words, then a timer.
 */
#include "sim/abilities/classes/buff_bcri.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

}  // namespace

void BuffBcri::SaveState(MemoryStream& stream) {
    Buff::SaveState(stream);
    WriteRealMember(stream, critValue);
    WriteCountedArray(stream, critWords);
    critTimer.Save(stream);
}

void BuffBcri::LoadState(MemoryStream& stream) {
    Buff::LoadState(stream);
    if (stream.Failed()) return;
    ReadRealMember(stream, critValue);
    ReadCountedArray(stream, critWords);
    // A failed array load ends here, so the timer is not read from a bad stream.
    if (stream.Failed()) return;
    critTimer.Load(stream);
}

TESSERA_BIND_CLASS(BuffBcri, "Bcri")

}  // namespace tessera
