/*
 * Probes the list with one object of a listed class and with a plain unit, both made in the
 * fixture's world.
 */
#include "sim/units/abilities/effect_class_list.h"

#include <gtest/gtest.h>

#include "object/object_creation.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

struct EffectClassListTest : testing::OrderRoadTest {};

TEST_F(EffectClassListTest, TheListedEffectClassesAreFound) {
    Agent* const poison = CreateAgent(CodeFromString("Bpoi"));
    // ASSERT ends the test on a null pointer, because the next check dereferences it.
    ASSERT_NE(poison, nullptr);
    EXPECT_TRUE(IsInEffectClassList(*poison));
    EXPECT_FALSE(IsInEffectClassList(*NewUnit(1)));
    RemoveAgent(poison);
}

}  // namespace
}  // namespace tessera
