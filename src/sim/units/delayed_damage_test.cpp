/*
 * Checks the state of a newly made DelayedDamage through the class registry fixture, with no timer
 * started and no damage applied.
 */
#include "sim/units/delayed_damage.h"

#include <gtest/gtest.h>

#include "object/classes/class_test_fixture.h"

namespace tessera {
namespace {

using DelayedDamageTest = testing::ClassRegistryTest;

TEST_F(DelayedDamageTest, ANewRequestHoldsFourEmptyBandsAndNoneInUse) {
    auto* const damage = Make<DelayedDamage>(CodeFromString("ddmg"));
    ASSERT_NE(damage, nullptr);
    EXPECT_FALSE(damage->damageTimer.IsScheduled());
    // This count is the size of the array, not the bands in use: it reads 4 while bandCount is
    // still 0.
    EXPECT_EQ(damage->bandRadii.count, 4);
    EXPECT_EQ(damage->bandAmounts.count, 4);
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(damage->bandRadii[i].Value(), 0.0f);
        EXPECT_EQ(damage->bandAmounts[i].Value(), 0.0f);
    }
    EXPECT_EQ(damage->bandCount, 0);
    EXPECT_EQ(damage->pointX.Value(), 0.0f);
    EXPECT_EQ(damage->source, AgentHandleField{});
    EXPECT_EQ(damage->CountFields(0), 1) << "its field block is the game agent's";
}

}  // namespace
}  // namespace tessera
