// The demo Waygate's warp region in a running game: it takes a slot of the path finder's table as
// it is made, its cells around it; a gate made when every slot is taken holds none and answers as
// a closed gate to nowhere; opening twice counts once; the region goes with the ability.
#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "saved_game_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "object/handle_table.h"
#include "object/map_rect.h"
#include "pathing/warp_region_table.h"
#include "sim/abilities/classes/warp/ability_awrp_warp_region.h"
#include "sim/abilities/classes/warp/warp_regions.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "ui/game/menu/saved_game_body.h"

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

// The saved game keeps the table in a part of its own after the others: a body written before it
// loads with every gate closed, and a damaged part refuses the load.
using WarpGateSavedGameTest = testing::SavedGameTest;

TEST_F(WarpGateSavedGameTest, ASavedGameKeepsTheOpenGateAndAnOlderOneLoadsWithItClosed) {
    Real x = centre_.x;
    Real y = centre_.y;
    Real facing = 0;
    Unit* const unit = CreateUnit(15, CodeFromString("nway"), x, y, facing, kCreateCountFinished, 0, 0);
    ASSERT_NE(unit, nullptr);
    const ObjectHandle handle = unit->Handle();
    const auto gateOf = [](const Unit& u) {
        return dynamic_cast<AbilityAwrp*>(FindAbility(u, AbilityAwrp::kTypeCode));
    };
    gateOf(*unit)->SetWarpDestination(x + 1000, y);
    gateOf(*unit)->SetWarpEnabled(true);
    const std::vector<std::uint8_t> body = WriteRunningGameBody();
    ASSERT_FALSE(body.empty());
    // The warp part is the last: its tag, its length, the table.
    std::uint32_t tag = kWarpRegionsPartTag;
    const auto at = std::find_end(body.begin(), body.end(), reinterpret_cast<const std::uint8_t*>(&tag),
                                  reinterpret_cast<const std::uint8_t*>(&tag) + 4);
    ASSERT_NE(at, body.end());
    const std::vector<std::uint8_t> older(body.begin(), at);
    std::vector<std::uint8_t> damaged = body;
    damaged[static_cast<std::size_t>(at - body.begin()) + 8] = 9;  // another version of the table

    const struct {
        const char* what;
        const std::vector<std::uint8_t>* body;
        bool loads;
        bool open;
    } cases[] = {
        {"the whole body", &body, true, true},
        {"a body without the warp part", &older, true, false},
        {"a damaged warp part", &damaged, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(IsWholeSavedGameBody(*c.body)) << c.what;
        ASSERT_EQ(StartGameFromSavedBody("maps\\demo.tmap", *c.body) != nullptr, c.loads) << c.what;
        if (!c.loads) continue;
        const auto* const loaded = dynamic_cast<const Unit*>(ResolveHandle(handle));
        ASSERT_NE(loaded, nullptr) << c.what;
        EXPECT_EQ(gateOf(*loaded)->IsWarpEnabled(), c.open) << c.what;
        EXPECT_EQ(GameWarpRegions()->EnabledCount(), c.open ? 1u : 0u) << c.what;
    }
}

}  // namespace
}  // namespace tessera
