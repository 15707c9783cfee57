/*
 * Saves and restores two effect references and a timer after the Buff part, with load reading in
 * the order save wrote.
 */
#include "sim/abilities/classes/buff_bcyc.h"

#include "object/classes/class_binding.h"
#include "object/classes/typed_ref_io.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

void BuffBcyc::SaveState(platform::objects::MemoryStream& stream) {
    Buff::SaveState(stream);
    WriteTypedRef(stream, effectA);
    WriteTypedRef(stream, effectB);
    cycloneTimer.Save(stream);
}

void BuffBcyc::LoadState(platform::objects::MemoryStream& stream) {
    Buff::LoadState(stream);
    if (stream.Failed()) return;
    ReadTypedRef(stream, effectA);
    ReadTypedRef(stream, effectB);
    // If either reference failed the stream, the timer keeps the state it had.
    if (stream.Failed()) return;
    cycloneTimer.Load(stream);
}

TESSERA_BIND_CLASS(BuffBcyc, "Bcyc")

}  // namespace tessera
