#include "sim/abilities/autouse/item_pickup_choice.h"

#include <gtest/gtest.h>

#include <optional>

#include "object/handle_table.h"
#include "objectdata/object_data_test_support.h"
#include "sim/abilities/base/ability_world_fixture.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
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
        draught = CreateItemAtPoint(CodeFromString("ihpt"), 1500, 1500);
        ASSERT_NE(draught, nullptr);
        draughtHandle = draught->Handle();
    }
    void TearDown() override {
        if (Agent* const item = ResolveHandle(draughtHandle)) RemoveAgent(item);
        AbilityWorldTest::TearDown();
        InventoryAccessPort::TakeBack();
        demo.reset();
    }
    std::int32_t PickUpOrdersOnTheDraught() const {
        std::int32_t count = 0;
        ForEachQueuedOrder(*unit, [&](const Order& order) {
            const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
            if (order.orderId == kComputerPickUpOrder && aimed != nullptr &&
                ResolveHandle(aimed->target.Handle()) == draught)
                ++count;
        });
        return count;
    }

    std::optional<testing::DemoDataScope> demo;
    Unit* unit = nullptr;
    AbilityAInv* inventory = nullptr;
    Item* draught = nullptr;
    ObjectHandle draughtHandle{};
};

TEST_F(ItemPickupRuleTest, AFreeSlotSendsTheUnitToTheItemOnceAndNotAgainWhenItComesNearAgain) {
    EXPECT_EQ(ConsiderItemPickup(*inventory, draught, true).step, ItemPickupStep::kPickUp);
    EXPECT_EQ(PickUpOrdersOnTheDraught(), 1);
    EXPECT_EQ(ConsiderItemPickup(*inventory, draught, true).step, ItemPickupStep::kNothing);
    EXPECT_EQ(PickUpOrdersOnTheDraught(), 1);
}

TEST_F(ItemPickupRuleTest, NoOrderForADeadLinkANonItemOrAPlayerThatForbidsPickUp) {
    EXPECT_EQ(ConsiderItemPickup(*inventory, nullptr, true).step, ItemPickupStep::kNothing);
    EXPECT_EQ(ConsiderItemPickup(*inventory, unit, true).step, ItemPickupStep::kNothing);
    EXPECT_EQ(ConsiderItemPickup(*inventory, draught, false).step, ItemPickupStep::kNothing);
    EXPECT_EQ(PickUpOrdersOnTheDraught(), 0);
}

}  // namespace
}  // namespace tessera
