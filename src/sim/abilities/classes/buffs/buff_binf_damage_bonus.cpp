#include "sim/abilities/classes/buffs/buff_binf_damage_bonus.h"

#include "object/classes/class_binding.h"
#include "object/field_dump.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

void BuffBinf::DumpFields(DumpSink& sink) const {
    Buff::DumpFields(sink);
    DumpRealMember(sink, "damageFraction", damageFraction.Value());
    DumpRealMember(sink, "armorAmount", armorAmount.Value());
    DumpInt(sink, "weaponBonus[0]", weaponBonus[0]);
    DumpInt(sink, "weaponBonus[1]", weaponBonus[1]);
    DumpRealMember(sink, "armorBonus", armorBonus.Value());
}

TESSERA_BIND_CLASS(BuffBinf, "Binf")

}  // namespace tessera
