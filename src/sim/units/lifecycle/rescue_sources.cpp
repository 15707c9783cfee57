/*
 * Changes which players a player's units are open to, in its source mask and, for a neutral or
 * rescuable player, on its living units too.
 */
#include "sim/units/lifecycle/rescue_sources.h"

#include "game/player.h"
#include "object/type_registry.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

bool OpensUnitsAsSources(const Player& owner) {
    const Controller controller = owner.GetController();
    return controller == Controller::kNeutral || controller == Controller::kRescuable;
}

void SetPlayerUnitsOpenTo(Player& owner, const int other, const bool on) {
    if (other < 0 || other >= kPlayerCount || other == owner.Index()) return;
    owner.SetSource(other, on);
    // The mask is already changed here, so an owner under other control keeps the new mask while
    // its existing units stay as they were.
    if (!OpensUnitsAsSources(owner)) return;
    for (Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
        if (unit->OwnerPlayerIndex() == owner.Index() && !unit->IsDead()) SetResourceSource(*unit, other, on);
    }
}

}  // namespace tessera
