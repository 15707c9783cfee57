/*
 * Heals the owner in equal shares from a repeating timer; the share is worked out once, when the
 * buff is applied.
 */
#include "sim/abilities/classes/healing/buff_brej_heal_over_time.h"

#include "object/classes/class_binding.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/classes/healing/heal_target.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffBrej::HealOverTimeApply(Unit& target, const Real time, const Real amount) {
    // For a time of 10 the buff ends at 10.01, so the tick due at 10 still finds it attached.
    BuffAttach(target, time + kEndMargin, true);
    tickTimer.Start(kTickInterval, kTickEvent, this, true, false);
    // A time of 0 heals nothing rather than dividing by it.
    healRate.SetValue(time != kRealZero ? amount / time : kRealZero);
}

void BuffBrej::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kTickEvent) {
        Buff::DeliverEvent(event);
        return;
    }
    if (Unit* const unit = OwnerUnit(*this)) HealUnit(*unit, healRate.Value());
}

TESSERA_BIND_CLASS(BuffBrej, "Brej")

}  // namespace tessera
