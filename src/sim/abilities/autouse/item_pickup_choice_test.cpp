/*
 * Tests the pick-up rule at three levels: the pure decision over a table of facts, the rule acting
 * on a placed unit with an inventory and items, and the inventory's watch that reports items to
 * the computer players. The fixture sets up the world, the demo item data and the inventory access
 * before it makes a unit and a draught, and takes them down after removing the items. One test
 * puts a recorder in place of the computer players, and another saves and loads the inventory to
 * check its watch.
 */
#include "sim/abilities/autouse/item_pickup_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/computer_players.h"

#include "object/handle_table.h"
#include "objectdata/object_data_test_support.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/abilities/inventory_access.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

ItemPickupCase Full(const std::array<std::int32_t, kPickupSlots>& values, const std::int32_t itemValue) {
    ItemPickupCase c;
    c.inventoryFull = true;
    c.slotValues = values;
    c.itemValue = itemValue;
    return c;
}

// Takes the case by value, so each row changes one fact of a copy and the shared base stays as it
// was.
ItemPickupCase With(ItemPickupCase c, bool ItemPickupCase::*const fact, const bool value) {
    c.*fact = value;
    return c;
}

struct PickupRow {
    const char* name;
    ItemPickupCase facts;
    ItemPickupStep step;
    std::int32_t slot;
};

TEST(ItemPickupChoiceTest, PicksUpExchangesOrLeavesTheItem) {
    const ItemPickupCase roomy{};
    const auto full = Full({300, 150, 400, 150, 500, 600}, 200);
    // The roomy case has every fact in favour of the pick-up, so a row that flips one fact shows
    // that this fact alone stops it. In the full case the cheapest value is 150, in slots 1 and 3,
    // against an item of 200, so slot 1 goes. With all slots at 9999 no value is below the bound,
    // and even an item of 20000 changes nothing.
    const PickupRow rows[] = {
        {"a free slot takes it", roomy, ItemPickupStep::kPickUp, -1},
        {"a dead item link", With(roomy, &ItemPickupCase::itemAlive, false), ItemPickupStep::kNothing, -1},
        {"not an item", With(roomy, &ItemPickupCase::isItem, false), ItemPickupStep::kNothing, -1},
        {"pick-up not allowed", With(roomy, &ItemPickupCase::pickupAllowed, false), ItemPickupStep::kNothing,
         -1},
        {"already ordered to it", With(roomy, &ItemPickupCase::alreadyOrderedToItem, true),
         ItemPickupStep::kNothing, -1},
        {"already ordered, full", With(full, &ItemPickupCase::alreadyOrderedToItem, true),
         ItemPickupStep::kNothing, -1},
        {"equal cheapest slots: the first goes", full, ItemPickupStep::kExchange, 1},
        {"cheapest worth as much", Full({300, 200, 400, 250, 500, 600}, 200), ItemPickupStep::kNothing, -1},
        {"cheapest worth more", Full({300, 201, 400, 250, 500, 600}, 200), ItemPickupStep::kNothing, -1},
        {"the last slot is cheapest", Full({300, 300, 300, 300, 300, 10}, 200), ItemPickupStep::kExchange, 5},
        {"all at the bound", Full({9999, 9999, 9999, 9999, 9999, 9999}, 20000), ItemPickupStep::kNothing, -1},
        {"all free of cost: the first goes", Full({0, 0, 0, 0, 0, 0}, 1), ItemPickupStep::kExchange, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto decision = DecideItemPickup(row.facts);
        EXPECT_EQ(decision.step, row.step);
        EXPECT_EQ(decision.slot, row.slot);
    }
}

// A unit with an inventory over the demo item types, and a draught lying beyond its reach.
struct ItemPickupRuleTest : testing::AbilityWorldTest {
    void SetUp() override {
        AbilityWorldTest::SetUp();
        UseDemoConstants();
        // Held in an optional so that the demo data can start after the world is set up and end at
        // a chosen point in TearDown.
        demo.emplace();
        InventoryAccessPort::Install(GetInventoryAbilityAccess());
        unit = PlacedUnit(Vector2{500, 500}, 0);
        unit->typeRecord = CodeFromString("Kpal");
        inventory = Make<AbilityAInv>(AbilityAInv::kTypeCode);
        inventory->AttachAbilityToOwner(*unit);
        AddAbility(*unit, *inventory);
        auto* const move = Make<AbilityAmov>(AbilityAmov::kTypeCode);
        move->SetUpMoveAbility(*unit, 270);
        AddAbility(*unit, *move);
        unit->moveAbility.Set(GetAgentLink(move), unit->moveAbility.extra);
        // The unit stands at (500, 500), so the draught is about 1414 away.
        draught = CreateItemAtPoint(CodeFromString("ihpt"), 1500, 1500);
        ASSERT_NE(draught, nullptr);
        draughtHandle = draught->Handle();
    }
    void TearDown() override {
        // Items are looked up by handle, since a stored pointer could not tell whether a test has
        // already removed the item.
        if (Agent* const item = ResolveHandle(draughtHandle)) RemoveAgent(item);
        for (const ObjectHandle handle : others)
            if (Agent* const item = ResolveHandle(handle)) RemoveAgent(item);
        AbilityWorldTest::TearDown();
        InventoryAccessPort::TakeBack();
        demo.reset();
    }
    std::int32_t PickUpOrdersOnTheDraught() const {
        std::int32_t count = 0;
        ForEachQueuedOrder(*unit, [&](const Order& order) {
            const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
            // Both the order id and the target must match, so the owner's own order, issued along
            // with the pick-up, is not counted.
            if (order.orderId == kComputerPickUpOrder && aimed != nullptr &&
                ResolveHandle(aimed->target.Handle()) == draught)
                ++count;
        });
        return count;
    }

    Item* ItemAt(const char* code, const Real x, const Real y) {
        Item* const item = CreateItemAtPoint(CodeFromString(code), x, y);
        if (item != nullptr) others.push_back(item->Handle());
        return item;
    }
    // Fills the six slots with items of the codes, in slot order.
    void Carry(const std::array<const char*, AbilityAInv::kSlots>& codes) {
        for (std::int32_t slot = 0; slot < AbilityAInv::kSlots; ++slot) {
            Item* const item = ItemAt(codes[static_cast<std::size_t>(slot)], 500, 500);
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(inventory->InvPutItemInSlot(*item, slot, true));
        }
    }

    std::vector<ObjectHandle> others;
    std::optional<testing::DemoDataScope> demo;
    Unit* unit = nullptr;
    AbilityAInv* inventory = nullptr;
    Item* draught = nullptr;
    ObjectHandle draughtHandle{};
};

TEST_F(ItemPickupRuleTest, AFreeSlotSendsTheUnitToTheItemOnceAndNotAgainWhenItComesNearAgain) {
    EXPECT_EQ(ConsiderItemPickup(*inventory, draught, true).step, ItemPickupStep::kPickUp);
    EXPECT_EQ(PickUpOrdersOnTheDraught(), 1);
    // The inventory is still empty and the item still lies there. What changed is the unit's
    // current order, now aimed at the draught, so the second call decides on nothing.
    EXPECT_EQ(ConsiderItemPickup(*inventory, draught, true).step, ItemPickupStep::kNothing);
    EXPECT_EQ(PickUpOrdersOnTheDraught(), 1);
}

TEST_F(ItemPickupRuleTest, NoOrderForADeadLinkANonItemOrAPlayerThatForbidsPickUp) {
    EXPECT_EQ(ConsiderItemPickup(*inventory, nullptr, true).step, ItemPickupStep::kNothing);
    // A unit is an Agent but not an Item, so the cast inside the rule gives null and isItem is
    // false.
    EXPECT_EQ(ConsiderItemPickup(*inventory, unit, true).step, ItemPickupStep::kNothing);
    EXPECT_EQ(ConsiderItemPickup(*inventory, draught, false).step, ItemPickupStep::kNothing);
    EXPECT_EQ(PickUpOrdersOnTheDraught(), 0);
}

// Draughts of healing cost 50, of clarity 70, the amulet 150.
TEST_F(ItemPickupRuleTest, AFullPackGivesItsFirstCheapestItemForADearerOneWithinReachAndKeepsItsSlot) {
    // By slot these are worth 70, 50, 70, 50, 70 and 70. Slots 1 and 3 tie as cheapest, the first
    // is chosen, and its 50 is less than the amulet's 150.
    Carry({"imnp", "ihpt", "imnp", "ihpt", "imnp", "imnp"});
    Item* const given = inventory->InvItemInSlot(1);
    Item* const amulet = ItemAt("iamu", 540, 500);
    ASSERT_NE(amulet, nullptr);
    const ItemPickupDecision decision = ConsiderItemPickup(*inventory, amulet, true);
    EXPECT_EQ(decision.step, ItemPickupStep::kExchange);
    EXPECT_EQ(decision.slot, 1);
    EXPECT_EQ(inventory->InvItemInSlot(1), amulet);
    EXPECT_EQ(inventory->InvCountItems(), AbilityAInv::kSlots);
    EXPECT_TRUE(given->holder.IsEmpty());
    // The item given up lands where the amulet lay, 40 from the unit's own x of 500.
    EXPECT_EQ(given->position.GetPosition().x, 540);
    EXPECT_EQ(PickUpOrdersOnTheDraught(), 0);

    // A draught is worth less than anything carried now, so it is left lying.
    Item* const draughtNear = ItemAt("ihpt", 520, 500);
    // Slot 3 still holds an item worth 50, the same as this one, and an equal value is not
    // exchanged.
    EXPECT_EQ(ConsiderItemPickup(*inventory, draughtNear, true).step, ItemPickupStep::kNothing);
    EXPECT_TRUE(draughtNear->holder.IsEmpty());
}

TEST_F(ItemPickupRuleTest, AnExchangeWithAnItemOutOfReachOrCarriedChangesNothing) {
    Carry({"ihpt", "ihpt", "ihpt", "ihpt", "ihpt", "ihpt"});
    Item* const first = inventory->InvItemInSlot(0);
    Item* const far = ItemAt("iamu", 1500, 500);
    // The exchange is asked for directly, without the decision before it, and the amulet lies 1000
    // away from the unit.
    EXPECT_FALSE(inventory->InvExchangeItem(0, *far));
    EXPECT_EQ(inventory->InvItemInSlot(0), first);
    EXPECT_TRUE(far->holder.IsEmpty());
    // An item another slot holds, an empty slot and a slot out of range are refused the same way.
    EXPECT_FALSE(inventory->InvExchangeItem(0, *inventory->InvItemInSlot(3)));
    // Slots run from 0 to 5. The amulet is only 10 away, so the slot number is what gets it
    // refused.
    EXPECT_FALSE(inventory->InvExchangeItem(6, *ItemAt("iamu", 510, 500)));
    EXPECT_EQ(inventory->InvItemInSlot(0), first);
}

// The computer players as the inventory's watch tells them of items.
struct HeardItems : ComputerPlayers {
    void ItemCameNear(Agent& /*inventory*/, Agent* const item) override { heard.push_back(item); }
    std::vector<Agent*> heard;
};

TEST_F(ItemPickupRuleTest, TheActiveInventoryTellsTheComputerPlayersOnceOfAnItemComingWithinItsWatch) {
    HeardItems computers;
    SetComputerPlayers(&computers);
    // This puts the item 20 past the pick-up range yet inside the watch. The later one, 100 past
    // that range, is not heard of, so the watch's edge lies between the two.
    const Real reach = move_plan::ItemPickupRange() + 20;
    Item* const near = ItemAt("ihpt", 500 + reach, 500);
    inventory->Activate();
    Seconds(2);
    // The item lies still for the whole two seconds and is reported once; the fixture's own
    // draught is too far off to be heard.
    ASSERT_EQ(computers.heard.size(), 1u);
    EXPECT_EQ(computers.heard[0], near);
    // Beyond the watch's edge nothing is heard; once switched off, not even what comes near.
    ItemAt("ihpt", 500 + reach + 80, 500);
    Seconds(2);
    EXPECT_EQ(computers.heard.size(), 1u);
    inventory->Deactivate();
    ItemAt("ihpt", 500, 520);
    Seconds(2);
    EXPECT_EQ(computers.heard.size(), 1u);
    SetComputerPlayers(nullptr);
}

TEST_F(ItemPickupRuleTest, TheWatchIsKeptThroughASaveAndARecordSavedWithoutOneLoadsAsNotWatching) {
    inventory->Activate();
    ASSERT_TRUE(inventory->itemWatch);
    platform::objects::MemoryStream state;
    inventory->SaveState(state);
    // The watch is the record's last 8 bytes.
    const struct {
        const char* what;
        std::uint32_t length;
        bool watching;
    } cases[] = {{"the whole record", state.Length(), true},
                 {"a record from before the watch", state.Length() - 8, false}};
    // Cutting the last 8 bytes leaves a record that ends just before the watch. Loading must
    // accept it: no failure, everything read, all six slots kept, and only the watch missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* const loaded = Make<AbilityAInv>(AbilityAInv::kTypeCode);
        platform::objects::MemoryStream reader(state.Data(), c.length);
        loaded->LoadState(reader);
        EXPECT_FALSE(reader.Failed());
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(static_cast<bool>(loaded->itemWatch), c.watching);
        EXPECT_EQ(loaded->items.count, AbilityAInv::kSlots);
        // The loaded copy drops its link before it is removed; the original's watch is ended by
        // its own Deactivate after the loop.
        loaded->itemWatch = nullptr;
        RemoveAgent(loaded);
    }
    inventory->Deactivate();
}

}  // namespace
}  // namespace tessera
