/*
 * Passes the expiry to the buff's base handler, then kills the unit that carried it.
 */
#include "sim/abilities/classes/summons/timed_life_end.h"

#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"

namespace tessera {

void EndTimedLifeAndUnit(BuffBTLF& buff, platform::objects::Event& expiry) {
    // Keeps the buff alive while it handles its own expiry.
    const platform::objects::RefPtr<Agent> keep(&buff);
    // Read before the delivery, because the buff leaves the unit there.
    Unit* const unit = buff.OwnerUnitOfAbility();
    buff.BuffBTLF::DeliverEvent(expiry);
    if (unit != nullptr && !unit->IsDead()) KillUnit(*unit);
}

}  // namespace tessera
