/*
 * Dumps, saves and loads three reals, the weaponBonus array and, in the stream only, a timer, each
 * time after the Buff part. Save and load must keep one member order, because the stream calls
 * carry no member names.
 */
#include "sim/abilities/classes/buff_binf.h"

#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

void BuffBinf::DumpFields(DumpSink& sink) const {
    Buff::DumpFields(sink);
    DumpRealMember(sink, "damageFraction", damageFraction.Value());
    DumpRealMember(sink, "armorAmount", armorAmount.Value());
    // Both slots are dumped by fixed index, without looking at the array's count.
    DumpInt(sink, "weaponBonus[0]", weaponBonus[0]);
    DumpInt(sink, "weaponBonus[1]", weaponBonus[1]);
    DumpRealMember(sink, "armorBonus", armorBonus.Value());
}

void BuffBinf::SaveState(platform::objects::MemoryStream& stream) {
    Buff::SaveState(stream);
    WriteRealMember(stream, damageFraction);
    WriteRealMember(stream, armorAmount);
    WriteCountedArray(stream, weaponBonus);
    WriteRealMember(stream, armorBonus);
    reapplyTimer.Save(stream);
}

void BuffBinf::LoadState(platform::objects::MemoryStream& stream) {
    Buff::LoadState(stream);
    if (stream.Failed()) return;
    ReadRealMember(stream, damageFraction);
    ReadRealMember(stream, armorAmount);
    ReadCountedArray(stream, weaponBonus);
    // Checked right after the counted array, so armorBonus is not read from a stream that has
    // already failed.
    if (stream.Failed()) return;
    ReadRealMember(stream, armorBonus);
    if (stream.Failed()) return;
    reapplyTimer.Load(stream);
}

TESSERA_BIND_CLASS(BuffBinf, "Binf")

}  // namespace tessera
