/*
 * Saves and loads one buff's two effect references and timer, and scales both damage amounts of a
 * hit by another buff's factor.
 */
#include "object/classes/buffs_second_set.h"

#include "object/classes/ability_services.h"
#include "object/classes/typed_ref_io.h"
#include "platform/objects/memory_stream.h"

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
    // A failed reference read leaves cycloneTimer as it was. The timer comes last because
    // SaveState writes it last.
    if (stream.Failed()) return;
    cycloneTimer.Load(stream);
}

std::int32_t BuffBOmi::PreDamage(DamageInfo& damage) const {
    damage.amount = damage.amount * factor.Value();
    damage.extraAmount = damage.extraAmount * factor.Value();
    return 0;
}

}  // namespace tessera
