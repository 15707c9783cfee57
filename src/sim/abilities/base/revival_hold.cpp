/*
 * Asks the live holding objects in turn until one claims the unit, and tells each live revival
 * queue that a hero is about to come back.
 */
#include "sim/abilities/base/revival_hold.h"

#include "object/agent.h"
#include "object/type_registry.h"

namespace tessera {

bool UnitIsHeldForRevival(const Unit& unit) {
    for (const RevivalHold* const hold : CollectAgentsOfType<RevivalHold>(kRevivalHoldClassCode, true)) {
        if (hold->HoldsForRevival(unit)) return true;
    }
    return false;
}

void NotifyRevivalQueues(const Unit& hero) {
    for (RevivalQueue* const queue : CollectAgentsOfType<RevivalQueue>(kRevivalQueueClassCode, true))
        queue->HeroBeingRevived(hero);
}

}  // namespace tessera
