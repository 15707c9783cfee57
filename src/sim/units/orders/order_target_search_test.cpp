/*
 * Spawns units around the origin and checks which of them an order-target record leads back to.
 * Records are built by hand or taken from a picked ghost, then FindWidgetAtPoint searches by type,
 * radius and, when the bits ask for it, owner. The tests compare pointers, so finding an equal
 * unit in the wrong place fails.
 */
#include <gtest/gtest.h>

#include "object/object_creation.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/search/search_test_fixture.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/widgets/widget_ghost.h"

namespace tessera {
namespace {

using OrderTargetSearchTest = testing::SearchTest;

OrderTarget Record(const char* type, const std::uint32_t bits, const std::int32_t owner, const Real x,
                   const Real y) {
    OrderTarget record;
    // The third argument can stay 0: the search reads the type, bits, owner and point, and nothing
    // else of the record.
    record.Set(CodeFromString(type), bits, 0, owner, x, y);
    return record;
}

TEST_F(OrderTargetSearchTest, TheFirstUnitOfTheTypeNearThePointAndOfTheOwnerWhenItMatters) {
    Unit* const first = Spawn("first", "hpea", 0, 40, 0);
    Unit* const other = Spawn("other owner", "hpea", 1, -40, 0);
    Spawn("other type", "hbar", 1, 0, 10);
    Spawn("far", "hpea", 1, 300, 0);

    EXPECT_EQ(Record("hpea", 0, 1, 0, 0).FindWidgetAtPoint(), first) << "any owner: the first found";
    // 0x2 lies inside the owner mask 0x1E, so the player 0 unit is refused and the walk goes on to
    // player 1's.
    EXPECT_EQ(Record("hpea", 0x2, 1, 0, 0).FindWidgetAtPoint(), other) << "owner bits: the record's owner";
    EXPECT_EQ(Record("hpea", 0x2, 2, 0, 0).FindWidgetAtPoint(), nullptr);
    EXPECT_EQ(Record("hkni", 0, 0, 0, 0).FindWidgetAtPoint(), nullptr) << "no unit of the type";
    // The nearest peasant to (180, 120) is the one at (300, 0), about 170 away.
    EXPECT_EQ(Record("hpea", 0, 0, 180, 120).FindWidgetAtPoint(), nullptr) << "none within 100";

    first->SetFlags(first->Flags() | 0x1);
    EXPECT_EQ(Record("hpea", 0, 1, 0, 0).FindWidgetAtPoint(), other) << "a leaving unit is passed over";
}

TEST_F(OrderTargetSearchTest, APickedGhostNamesTheUnitItStandsFor) {
    Unit* const unit = Spawn("remembered", "hpea", 1, 40, 0);
    Spawn("other owner", "hpea", 2, 30, 0);
    auto* const ghost = dynamic_cast<WidgetGhost*>(CreateAgent(kWidgetGhostCode));
    ASSERT_NE(ghost, nullptr);
    InitWidgetGhost(*ghost, *unit, unit->GetPositionRef()->GetPosition(), 0x1);

    const OrderTarget record = OrderTarget::FromPick(*ghost);
    EXPECT_EQ(record.id, CodeFromString("hpea"));
    EXPECT_EQ(record.bits, ghost->classification);
    EXPECT_EQ(record.extra, unit->interfaceBits);
    EXPECT_EQ(record.owner, 1);
    EXPECT_EQ(record.x.Value(), 40);
    EXPECT_EQ(record.y.Value(), 0);
    // The ghost is no widget: the record finds the unit that stands there, of the ghost's owner
    // when the classification names the owner.
    OrderTarget owned = record;
    // Setting 0x2 by hand forces the owner comparison, whatever the classification held, so player
    // 2's unit is refused.
    owned.bits |= 0x2;
    EXPECT_EQ(owned.FindWidgetAtPoint(), unit);
    RemoveAgent(ghost);
}

}  // namespace
}  // namespace tessera
