// The defaults of the revival's watchers, until the ability framework registers its own: no hero
// is held back and nobody is told.

#include "object/classes/service_slot.h"
#include "sim/units/revival_watchers.h"

namespace tessera {

RevivalWatchers& GetRevivalWatchers() {
    return ServiceSlot<RevivalWatchers>::Get();
}

void SetRevivalWatchers(RevivalWatchers* watchers) {
    ServiceSlot<RevivalWatchers>::Set(watchers);
}

bool RevivalWatchers::IsReviveHeld(const Unit& /*hero*/) {
    return false;
}

void RevivalWatchers::NotifyReviveAbilities(Unit& /*hero*/) {}

void RevivalWatchers::NotifyTrackers(Unit& /*hero*/) {}

}  // namespace tessera
