/*
 * Checks which reaction the ghost state update picks for a unit, watching two traces: a count
 * raised by the installed appearance hook and the entries abilities leave in the log.
 */
#include "sim/units/core/unit_move_speed.h"

#include <gtest/gtest.h>

#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit_interface_hooks.h"
#include "sim/units/orders/order_road_fixture.h"

namespace tessera {
namespace {

using testing::AbilityLog;
using testing::GiveTestAbility;
using testing::TestAbility;
using Log = std::vector<std::string>;

// The hook is a plain function pointer, so its lambda can capture nothing and counts in this
// static instead. It outlives a test, which is why SetUp sets it back to 0.
int& Refreshes() {
    static int count = 0;
    return count;
}

struct UnitGhostStateTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        unit = NewUnit(0);
        ASSERT_NE(unit, nullptr);
        hooks.refreshAppearance = [](Unit&) { ++Refreshes(); };
        UnitInterfacePort::Install(hooks);
        Refreshes() = 0;
    }
    // The port is emptied while the fixture's hooks member still exists.
    void TearDown() override {
        RemoveAllAbilities(*unit);
        UnitInterfacePort::TakeBack();
        OrderRoadTest::TearDown();
    }
    TestAbility* Give(const char* name, const char* code) {
        TestAbility* const ability = GiveTestAbility(*unit, name);
        ability->classCode = CodeFromString(code);
        return ability;
    }
    UnitInterfaceHooks hooks;
    Unit* unit = nullptr;
};

TEST_F(UnitGhostStateTest, TheGhostAbilityUpdatesElseATreeDwellerInsideATreeRefreshesTheUnit) {
    TestAbility* const dweller = Give("dweller", "Awha");
    UpdateUnitGhostState(*unit);
    EXPECT_EQ(Refreshes(), 0) << "a dweller outside a tree";
    // The same dweller now counts as inside a tree, so the next update refreshes once.
    dweller->SetFlags(dweller->Flags() | 0x200);
    UpdateUnitGhostState(*unit);
    EXPECT_EQ(Refreshes(), 1);

    // Emptied so that the log can hold only what the ghost ability writes; the refresh count stays
    // at 1 on purpose.
    AbilityLog().clear();
    Give("ghost", "Agho");
    UpdateUnitMoveSpeed(*unit);
    EXPECT_EQ(AbilityLog(), Log{"ghost ghost"});
    EXPECT_EQ(Refreshes(), 1) << "the ghost ability comes first";
}

}  // namespace
}  // namespace tessera
