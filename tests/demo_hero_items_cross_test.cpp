// Items in a single-player game on the demo data: a hero made from its type has six slots, a
// carried item lends it its ability, and a hero that dies lets fall the item that falls on
// death and keeps the other; a pickup order walks it to an item, marks the pickup while it lasts
// and is heard, as is a drop.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <variant>
#include <vector>

#include "base/port.h"
#include "game/game.h"
#include "game/simulation_events.h"
#include "object/handle_table.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/inventory_access.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_stack.h"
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

void RecordItemSound(const SimulationEvent& event, void* context) {
    if (const auto* const due = std::get_if<ItemSoundDue>(&event))
        static_cast<std::vector<ItemSoundDue>*>(context)->push_back(*due);
}

TEST_F(DemoHeroItemsCrossTest, APickupIsMarkedUntilItsSequenceEndsAndPickupAndDropAreHeard) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    Game* const game = GetGame();
    ASSERT_NE(game, nullptr);
    std::vector<ItemSoundDue> heard;
    game->Events().AddDrain(RecordItemSound, &heard);
    Real x = 300;
    Real y = 300;
    Real facing = 0;
    Unit* const hero = CreateUnit(game->LocalPlayerIndex(), CodeFromString("Kpal"), x, y, facing, 0, 0, 0);
    ASSERT_NE(hero, nullptr);
    auto* const inventory = dynamic_cast<AbilityAInv*>(GetUnitInventory(*hero));
    ASSERT_NE(inventory, nullptr);
    EXPECT_TRUE(inventory->pickupMarker.Handle().IsNone());
    Item* const blade = CreateItemAtPoint(CodeFromString("iswd"), 900, 300);
    ASSERT_NE(blade, nullptr);

    OrderTargetArgs target;
    target.target = blade;
    QueueUnitOrder(*hero, CreateTargetOrder(AbilityAInv::kPickUpOrder, hero->ownerIndex, target), true, true);
    Frames(2);
    ASSERT_FALSE(UnitHoldsItem(*hero, *blade)) << "the hero is still on its way";
    EXPECT_EQ(inventory->pickupMarker.Handle(), blade->Handle()) << "the pickup is under way";
    for (int frame = 0; frame < 200 && !UnitHoldsItem(*hero, *blade); ++frame) Frames(1);
    ASSERT_TRUE(UnitHoldsItem(*hero, *blade));
    EXPECT_TRUE(inventory->pickupMarker.Handle().IsNone()) << "the pickup's sequence has ended";
    game->Events().DrainAll();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].sound, ItemSound::kPickUp);

    // A drop right where the hero stands is heard where the item lands.
    heard.clear();
    const Vector3 at = hero->GetPositionRef()->GetPosition();
    OrderTargetArgs point;
    point.x = at.x;
    point.y = at.y;
    QueueUnitOrder(*hero, CreateTwoTargetOrder(AbilityAInv::kDropOrder, hero->ownerIndex, point, blade), true,
                   true);
    game->Events().DrainAll();
    ASSERT_FALSE(UnitHoldsItem(*hero, *blade));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].sound, ItemSound::kDrop);
    EXPECT_EQ(heard[0].point.x, at.x);
    EXPECT_EQ(heard[0].point.y, at.y);

    // A pickup given up on the way (the hero's tasks aborted) ends too; an item given silently,
    // or to another player's unit, is not heard.
    Item* const far = CreateItemAtPoint(CodeFromString("iamu"), 2000, 300);
    ASSERT_NE(far, nullptr);
    target.target = far;
    QueueUnitOrder(*hero, CreateTargetOrder(AbilityAInv::kPickUpOrder, hero->ownerIndex, target), true, true);
    Frames(2);
    ASSERT_EQ(inventory->pickupMarker.Handle(), far->Handle());
    AbortUnitTasks(*hero);
    EXPECT_TRUE(inventory->pickupMarker.Handle().IsNone());
    heard.clear();
    EXPECT_TRUE(inventory->InvPutItemInSlot(*blade, 3, true));
    Unit* const other =
        CreateUnit(game->LocalPlayerIndex() + 1, CodeFromString("Kpal"), x, y, facing, 0, 0, 0);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(GiveItemToUnit(*other, *far));
    game->Events().DrainAll();
    EXPECT_TRUE(heard.empty());

    // Dropping everything lets a pickup under way go.
    SetToLiveAgent(inventory->pickupMarker, far);
    inventory->InvDropAll();
    EXPECT_TRUE(inventory->pickupMarker.Handle().IsNone());
    EXPECT_FALSE(UnitHoldsItem(*hero, *blade));
    game->Events().RemoveDrain(RecordItemSound, &heard);
}

}  // namespace
}  // namespace tessera
