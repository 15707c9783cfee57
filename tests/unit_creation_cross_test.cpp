// Units of the demo types made in numbers and destroyed again: every class bound as the game binds
// them, the demo data's unit tables and profiles, a running game; nothing may stay behind.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"
#include "leak_census.h"

#include <cstdint>
#include <vector>

#include "base/game_context.h"
#include "entry/game_classes.h"
#include "game/game.h"
#include "game/player.h"
#include "object/classes/agent_class_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/object_data_test_support.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera {
namespace {

using testing::HandlesInUse;
using testing::Pools;
using testing::PoolState;

constexpr int kUnits = 3000;
constexpr std::int32_t kHandleLimit = 4 * kUnits * 8;
const char* const kDemoTypes[] = {"kwkr", "kfot", "karc", "Kpal", "khal", "kbar"};

class DemoUnitsTest : public testing::DemoGameTest {
  protected:
    // Makes the units round the demo types and removes them all.
    void MakeAndRemove() {
        std::vector<Unit*> units;
        for (int i = 0; i < kUnits; ++i) {
            Real x = static_cast<Real>(i % 60) * 64.0f;
            Real y = static_cast<Real>(i / 60) * 64.0f;
            Real facing = 0;
            Unit* const unit = CreateUnit(i % 12, CodeFromString(kDemoTypes[i % std::size(kDemoTypes)]), x, y,
                                          facing, kCreateCountFinished | kCreateUseSupply, 0, 0);
            ASSERT_NE(unit, nullptr) << kDemoTypes[i % std::size(kDemoTypes)];
            units.push_back(unit);
        }
        for (Unit* const unit : units) RemoveAgent(unit);
    }
};

TEST_F(DemoUnitsTest, ThreeThousandUnitsMadeAndDestroyedLeaveNothingBehind) {
    const int handlesBefore = HandlesInUse(kHandleLimit);
    const std::vector<PoolState> before = Pools();
    MakeAndRemove();
    const std::vector<PoolState> after = Pools();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].live, before[i].live) << AgentClassSteps()[i].className << " kept objects";
    EXPECT_EQ(HandlesInUse(kHandleLimit), handlesBefore) << "every handle given back";

    // A second round reuses the blocks of the first.
    MakeAndRemove();
    const std::vector<PoolState> again = Pools();
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].live, before[i].live) << AgentClassSteps()[i].className;
        EXPECT_EQ(again[i].blocks, after[i].blocks) << AgentClassSteps()[i].className << " took more blocks";
    }
    EXPECT_EQ(HandlesInUse(kHandleLimit), handlesBefore);
}

// The demo types book the supply they use (their food cost) and the supply they provide (a
// hall's) with their owner.
TEST_F(DemoUnitsTest, DemoTypesBookTheSupplyTheyUseAndProvide) {
    struct Case {
        const char* type;
        std::int32_t used, provided;
    };
    const Case cases[] = {{"kwkr", 1, 0}, {"kfot", 2, 0}, {"Kpal", 5, 0}, {"khal", 0, 20}, {"kbar", 0, 0}};
    Player& owner = *GetGame()->GetPlayer(2);
    for (const Case& c : cases) {
        owner.SetStat(kStatSupplyUsed, 10);
        owner.SetStat(kStatSupplyProvided, 20);
        Real x = 0, y = 0, facing = 0;
        Unit* const unit = CreateUnit(2, CodeFromString(c.type), x, y, facing,
                                      kCreateCountFinished | kCreateUseSupply | kCreateProvideSupply, 0, 0);
        ASSERT_NE(unit, nullptr) << c.type;
        EXPECT_EQ(owner.Stat(kStatSupplyUsed), 10 + c.used) << c.type;
        EXPECT_EQ(owner.Stat(kStatSupplyProvided), 20 + c.provided) << c.type;
        RemoveAgent(unit);
    }
}

}  // namespace
}  // namespace tessera
