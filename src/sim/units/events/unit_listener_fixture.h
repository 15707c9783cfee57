#pragma once
// The order road's fixture with a unit of player 1 and a test ability of another unit (player 2)
// that writes down the events it hears.

#include <gtest/gtest.h>

#include "sim/units/core/unit.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera::testing {

struct UnitWithListenerTest : OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        unit = NewUnit(1);
        ASSERT_NE(unit, nullptr);
        listener = GiveTestAbility(*NewUnit(2), "listener");
        ASSERT_NE(listener, nullptr);
    }
    Unit* unit = nullptr;
    TestAbility* listener = nullptr;
};

}  // namespace tessera::testing
