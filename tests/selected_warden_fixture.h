#pragma once
// A started single-player game on the demo map with the demo's Warden of player 0 selected, and
// the pick-up of an item from the ground as a player orders it.

#include "single_player_game_fixture.h"

#include <vector>

#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/widgets/widget.h"

namespace tessera::testing {

class SelectedWardenGameTest : public SinglePlayerGameTest {
  protected:
    Unit* StartWithSelectedWarden() {
        if (!StartSinglePlayerGame(map_.c_str())) return nullptr;
        Real x = 300;
        Real y = 300;
        Real facing = 0;
        Unit* const hero = CreateUnit(0, CodeFromString("Kpal"), x, y, facing, 0, 0, 0);
        if (hero == nullptr) return nullptr;
        std::vector<Unit*> selection{hero};
        SendSelectionChange(selection, selection_mode::kReplace);
        Frames(2);
        return hero;
    }
    // Picked up from the ground where it lies, a little off the hero.
    Item* PickUp(Unit& hero, const char* type) {
        Item* const item = CreateItemAtPoint(CodeFromString(type), 360, 300);
        if (item == nullptr) return nullptr;
        SendTargetOrder(AbilityAInv::kPickUpOrder, item, command_flags::kWholeSelection);
        Frames(120);
        return UnitHoldsItem(hero, *item) ? item : nullptr;
    }
};

}  // namespace tessera::testing
