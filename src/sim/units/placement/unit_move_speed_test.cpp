/*
 * Checks which of the two abilities, "Agho" or "Awha", decides a unit's ghost state. The fixture
 * gives one unit test abilities under chosen class codes and counts the appearance refreshes told
 * of it.
 */
#include "sim/units/placement/unit_move_speed.h"

#include <gtest/gtest.h>

#include "game/simulation_events_test_support.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

using testing::AbilityLog;
using testing::GiveTestAbility;
using testing::TestAbility;
using Log = std::vector<std::string>;

struct UnitGhostStateTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        unit = NewUnit(0);
        ASSERT_NE(unit, nullptr);
        testing::TakeGameEvents();
    }
    void TearDown() override {
        // The abilities go while the unit and its world still exist, before the base fixture takes
        // them down.
        RemoveAllAbilities(*unit);
        OrderRoadTest::TearDown();
    }
    TestAbility* Give(const char* name, const char* code) {
        TestAbility* const ability = GiveTestAbility(*unit, name);
        // The class code is what the lookup by ability code goes by; the name only marks the
        // entries in the log.
        ability->classCode = CodeFromString(code);
        return ability;
    }
    // The appearance refreshes told of the unit since the last look.
    int Refreshes() const {
        int count = 0;
        for (const UnitShownPart part : testing::TakeUnitInterfaceParts(unit->Handle()))
            count += part == UnitShownPart::kAppearance ? 1 : 0;
        return count;
    }
    Unit* unit = nullptr;
};

TEST_F(UnitGhostStateTest, TheGhostAbilityUpdatesElseATreeDwellerInsideATreeRefreshesTheUnit) {
    TestAbility* const dweller = Give("dweller", "Awha");
    UpdateUnitGhostState(*unit);
    EXPECT_EQ(Refreshes(), 0) << "a dweller outside a tree";
    dweller->SetFlags(dweller->Flags() | 0x200);
    UpdateUnitGhostState(*unit);
    EXPECT_EQ(Refreshes(), 1);

    AbilityLog().clear();
    Give("ghost", "Agho");
    // Called through the speed update, which shows that it ends in the ghost update. The dweller's
    // 0x200 flag is still set, so zero refreshes proves the precedence.
    UpdateUnitMoveSpeed(*unit);
    EXPECT_EQ(AbilityLog(), Log{"ghost ghost"});
    EXPECT_EQ(Refreshes(), 0) << "the ghost ability comes first";
}

}  // namespace
}  // namespace tessera
