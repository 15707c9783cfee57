#include "sim/abilities/classes/debuffs/untimed_damage.h"

#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AttachUntimedDamage(BuffBDoT& buff, Unit& target, Unit* source, const Real rate) {
    buff.flags |= BuffBlDT::kFlagMayKill;
    // The untimed attach starts the ticks (the buff resumes).
    buff.BuffAttachUntimed(target, true);
    buff.damageRate.SetValue(rate);
    SetToLiveAgent(buff.damageSource, source != nullptr && !source->IsDead() ? source : nullptr);
    buff.Tick();
}

}  // namespace tessera
