// The job order of a computer player's dweller (the demo's sprite, "Awha"): unmarked it goes into
// the tree the cache hands out; marked for gold it rides only into a mine that takes it (the
// entangled mine over its town's mine), so a plain mine with nothing over it gets no order.

#include <gtest/gtest.h>

#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "ai/ai_test_fixture.h"
#include "ai/ai_town_sites.h"
#include "ai/ai_unit_adoption.h"
#include "ai/ai_unit_record.h"
#include "sim/abilities/classes/dwelling/ability_awha_tree_dweller.h"
#include "sim/abilities/classes/economy/ability_ahrb_harvest_base.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/widgets/destructable.h"

namespace tessera {
namespace {

using testing::ComputerPlayerTest;

constexpr std::int32_t kComputer = 1;
constexpr std::int32_t kNobody = 15;
// The demo data's chopping tree.
constexpr TypeCode kTreeType = CodeFromString("BTwl");

struct DwellerJobTest : ComputerPlayerTest {
    void SetUp() override {
        ComputerPlayerTest::SetUp();
        player = WealthyComputer(kComputer);
        ASSERT_NE(player, nullptr);
        town = CreateTownSite(0, 0);
        ASSERT_NE(town, nullptr);
        mine = Made(kNobody, "ngol", 400, 0);
        ASSERT_NE(mine, nullptr);
        town->AddMine(*mine);
        player->townIndex[0] = town->index;
        sprite = Made(kComputer, "ewsp", 0, 150);
        ASSERT_NE(sprite, nullptr);
        // What the sprite's data gives its dwelling, which this game does not load: lumber to
        // bring, and the harvest kinds it marks its owner with.
        auto* const dweller = dynamic_cast<AbilityAwha*>(
            FindAbility(*sprite, AbilityAwha::kTypeCode, true, false, true, false));
        ASSERT_NE(dweller, nullptr);
        dweller->dwellAmount = 5;
        sprite->SetFlags(sprite->Flags() | AbilityAwha::kOwnerFlags);
        AIAdoptUnit(sprite);
        record = AIRecordOf(*sprite);
        ASSERT_NE(record, nullptr);
        SetToLiveAgent(record->town, town);
        tree = CreateDestructable(kTreeType, 50.0f, -300, 200, 0.0f, 0.0f, 1.0f, 0);
        ASSERT_NE(tree, nullptr);
        SetToLiveAgent(player->treeSlot[4], tree);
    }
    Unit* Made(const std::int32_t owner, const char* const type, Real x, Real y) {
        Real facing = 0;
        return CreateUnit(owner, CodeFromString(type), x, y, facing, kCreateCountFinished, 0, 0);
    }
    // The sprite's job order, answered afresh.
    testing::StartedOrders::Started Dispatch() {
        started.log.clear();
        player->DispatchJob(*sprite);
        return started.LastOf(*sprite);
    }

    testing::StartedOrders started;
    AIPlayer* player = nullptr;
    AITownSite* town = nullptr;
    Unit* mine = nullptr;
    Unit* sprite = nullptr;
    UnitAIRecord* record = nullptr;
    Destructable* tree = nullptr;
};

TEST_F(DwellerJobTest, AnUnmarkedDwellerGoesIntoTheCachedTree) {
    const auto order = Dispatch();
    EXPECT_EQ(order.orderId, AbilityAhrb::kOrderSmart);
    EXPECT_EQ(order.target, tree);
}

TEST_F(DwellerJobTest, MarkedForGoldItIsNotSentAtAPlainMine) {
    record->SetFlags(record->Flags() | UnitAIRecord::kMarkGold);
    const auto order = Dispatch();
    EXPECT_EQ(order.orderId, 0u) << "the plain mine takes no dweller and the tree is not its job";
}

}  // namespace
}  // namespace tessera
