#include "sim/abilities/autouse/item_pickup_choice.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tessera
