// Items in a single-player game on the demo data: a hero made from its type has six slots, a
// carried item lends it its ability, and a hero that dies lets fall the item that falls on
// death and keeps the other.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include "base/port.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/inventory_access.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_creation.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit_inventory.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

using DemoHeroItemsCrossTest = testing::SinglePlayerGameTest;

TEST_F(DemoHeroItemsCrossTest, AHeroCarriesSixItemsAndLetsFallOnlyTheOneThatFallsOnDeath) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    EXPECT_FALSE(Port<InventoryAccess>::IsDefault()) << "the game installs the inventory's access";
    Real x = 300;
    Real y = 300;
    Real facing = 0;
    Unit* const hero = CreateUnit(0, CodeFromString("Kpal"), x, y, facing, 0, 0, 0);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(UnitHasInventory(*hero));

    Item* const amulet = CreateItemAtPoint(CodeFromString("iamu"), 200, 200);
    Item* const blade = CreateItemAtPoint(CodeFromString("iswd"), 200, 200);
    ASSERT_NE(amulet, nullptr);
    ASSERT_NE(blade, nullptr);
    ASSERT_TRUE(GiveItemToUnit(*hero, *blade));
    ASSERT_TRUE(GiveItemToUnit(*hero, *amulet));
    EXPECT_NE(FindAbility(*hero, CodeFromString("Aiar"), false, true, false, true), nullptr)
        << "the amulet lends its warding";
    for (int n = 0; n < 4; ++n) {
        Item* const more = CreateItemAtPoint(CodeFromString("iswd"), 200, 200);
        ASSERT_NE(more, nullptr);
        EXPECT_TRUE(GiveItemToUnit(*hero, *more)) << n;
    }
    Item* const seventh = CreateItemAtPoint(CodeFromString("ihpt"), 200, 200);
    ASSERT_NE(seventh, nullptr);
    EXPECT_FALSE(GiveItemToUnit(*hero, *seventh));
    EXPECT_EQ(CountUnitItems(*hero), 6);

    KillUnit(*hero);
    Frames(10);
    EXPECT_FALSE(UnitHoldsItem(*hero, *amulet));
    EXPECT_TRUE(amulet->holder.IsEmpty());
    EXPECT_TRUE(UnitHoldsItem(*hero, *blade));
    EndSinglePlayerGame();
    EXPECT_TRUE(Port<InventoryAccess>::IsDefault());
}

}  // namespace
}  // namespace tessera
