// The demo Waygate's warp region in a running game: it takes a slot of the path finder's table as
// it is made, its cells around it; a gate made when every slot is taken holds none and answers as
// a closed gate to nowhere; opening twice counts once; the region goes with the ability.
#include <gtest/gtest.h>

#include "demo_game_fixture.h"

#include <cstdint>
#include <vector>

#include "object/map_rect.h"
#include "pathing/warp_region_table.h"
#include "sim/abilities/classes/warp/ability_awrp_warp_region.h"
#include "sim/abilities/classes/warp/warp_regions.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"

namespace tessera {
namespace {

class WarpGateTest : public testing::DemoMapGameTest {
  protected:
    WarpGateTest() : DemoMapGameTest(true) {}
    Unit* MakeGate(const Real x, const Real y) {
        Real atX = x;
        Real atY = y;
        Real facing = 0;
        return CreateUnit(15, CodeFromString("nway"), atX, atY, facing, kCreateCountFinished, 0, 0);
    }
    static AbilityAwrp* GateOf(const Unit& unit) {
        return dynamic_cast<AbilityAwrp*>(FindAbility(unit, AbilityAwrp::kTypeCode));
    }
    // The slot the cell under the world point names.
    static std::uint32_t SlotUnder(const Real x, const Real y) {
        return GameWarpRegions()->SlotAt(WorldToGridPoint({x, y}));
    }
};

TEST_F(WarpGateTest, AGateHoldsARegionOfItsDataAroundItAndLetsItGoWithTheAbility) {
    Unit* const unit = MakeGate(midX_, midY_);
    ASSERT_NE(unit, nullptr);
    AbilityAwrp* const gate = GateOf(*unit);
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(gate->warpSlot, 0u);
    EXPECT_EQ(gate->halfWidth.Value(), 192.0f) << "half the data's 384";
    const Vector3 at = unit->position.GetPosition();
    EXPECT_EQ(SlotUnder(at.x + 180, at.y - 180), gate->warpSlot);
    EXPECT_EQ(SlotUnder(at.x + 210, at.y), 0u);
    EXPECT_EQ(SlotUnder(at.x, at.y - 210), 0u);
    EXPECT_FALSE(gate->IsWarpEnabled()) << "closed until the map opens it";

    gate->SetWarpDestination(midX_ + 1000, midY_ - 500);
    gate->SetWarpEnabled(true);
    gate->SetWarpEnabled(true);
    EXPECT_TRUE(gate->IsWarpEnabled());
    EXPECT_EQ(GameWarpRegions()->EnabledCount(), 1u) << "opened twice, counted once";
    const Vector2 to = gate->GetWarpDestination();
    EXPECT_NEAR(to.x, midX_ + 1000, 0.01f);
    EXPECT_NEAR(to.y, midY_ - 500, 0.01f);

    const std::uint32_t slot = gate->warpSlot;
    RemoveAbility(*unit, gate);
    EXPECT_EQ(SlotUnder(at.x, at.y), 0u) << "the cells go with the ability";
    EXPECT_FALSE(GameWarpRegions()->IsWarpSlotUsed(slot));
    EXPECT_EQ(GameWarpRegions()->EnabledCount(), 0u);
}

TEST_F(WarpGateTest, AGateMadeWhenEverySlotIsTakenHoldsNoneAndAnswersClosed) {
    WarpRegionTable& table = *GameWarpRegions();
    while (table.AllocWarpSlot() != 0) {
    }
    Unit* const unit = MakeGate(midX_, midY_);
    ASSERT_NE(unit, nullptr);
    AbilityAwrp* const gate = GateOf(*unit);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->warpSlot, 0u);
    gate->SetWarpDestination(midX_ + 1000, midY_);
    gate->SetWarpEnabled(true);
    EXPECT_FALSE(gate->IsWarpEnabled());
    EXPECT_EQ(gate->GetWarpDestination(), Vector2{});
    EXPECT_EQ(SlotUnder(midX_, midY_), 0u);
    gate->ReleaseWarpRegion();
    EXPECT_TRUE(table.IsWarpSlotUsed(1)) << "a gate without a slot frees none";
}

}  // namespace
}  // namespace tessera
