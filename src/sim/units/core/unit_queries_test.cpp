// Unit queries: hero and control tests, vital values, the shut-down of a cancelled construction
// and the constant a game setting scales.
#include "sim/units/core/unit_queries.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "game/player.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/order_road_fixture.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {
namespace {

using testing::TestAbility;

// Adds nothing to OrderRoadTest; the name of its own groups these tests.
struct UnitQueriesTest : testing::OrderRoadTest {};

TEST_F(UnitQueriesTest, AHeroHasAnUpperCaseTypeAndNoExclusionFlag) {
    struct Case {
        const char* type;
        std::uint32_t flags;
        bool hero;
    };
    Unit* const unit = NewUnit();
    ASSERT_NE(unit, nullptr);
    // "Zzzz" and "@bad" try the ends of the range: 'Z' still counts, while '@' is the character
    // just before 'A' and does not.
    for (const Case& c : {Case{"Hpal", 0, true}, Case{"hfoo", 0, false}, Case{"Hpal", kUnitFlagNoHero, false},
                          Case{"Zzzz", 0, true}, Case{"@bad", 0, false}}) {
        unit->typeRecord = CodeFromString(c.type);
        // The whole flag word is replaced, so no case inherits the exclusion flag from the one
        // before.
        unit->unitFlags = c.flags;
        EXPECT_EQ(IsUnitHero(*unit), c.hero) << c.type << " " << c.flags;
    }
}

TEST_F(UnitQueriesTest, ControlComesFromTheOwnerSharedControlOrTheNeutralAbility) {
    Unit* const unit = NewUnit(1);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(IsUnitControlledByPlayer(*unit, 1));
    EXPECT_FALSE(IsUnitControlledByPlayer(*unit, 2));
    // Player 1 owns the unit, so the sharing must be set on player 1 toward 2; player 3 gets
    // nothing from it.
    GetGame()->GetPlayer(1)->SetAlliance(Alliance::kSharedControl, 2, true);
    EXPECT_TRUE(IsUnitControlledByPlayer(*unit, 2)) << "the owner shares control with 2";
    EXPECT_FALSE(IsUnitControlledByPlayer(*unit, 3));
    TestAbility* const neutral = testing::GiveTestAbility(*unit, "n");
    ASSERT_NE(neutral, nullptr);
    // The lookup goes by class code, so this is what turns the test ability into the one that
    // opens the unit to anybody.
    neutral->classCode = CodeFromString("Aneu");
    // Player 3 was refused a moment ago, so the ability alone makes the difference.
    for (const std::int32_t player : {0, 3, 11})
        EXPECT_TRUE(IsUnitControlledByPlayer(*unit, player)) << player;
    RemoveAllAbilities(*unit);
}

TEST_F(UnitQueriesTest, AnUnknownVitalKindIsZeroAndNoAttackHasNoDamage) {
    Unit* const unit = NewUnit();
    ASSERT_NE(unit, nullptr);
    // Starting from 7 shows that the unknown kind writes a zero instead of leaving the caller's
    // value.
    Real value = 7.0f;
    EXPECT_EQ(*GetUnitVitalValue(*unit, &value, 4), 0.0f);
    EXPECT_EQ(GetUnitMinDamage(*unit), -1);
    EXPECT_EQ(GetUnitMaxDamage(*unit), -1);
}

TEST_F(UnitQueriesTest, AShutDownUnitRefusesOrdersLeavesTheSelectionsAndPushesItsRemovalTasks) {
    Unit* const unit = NewUnit(0);
    ASSERT_NE(unit, nullptr);
    TestAbility* const ability = testing::GiveTestAbility(*unit, "a");
    ability->answer = 0;
    ability->taskCode = 0xD016B;
    ability->waits = true;
    // Gives the shut-down an order to clear; with an empty queue the check below would prove
    // nothing.
    QueueUnitOrder(*unit, CreateOrder(kFirstOrderId + 3, 0), true, true);
    // Player 0 owns the unit and player 4 does not: both must lose it from their selections.
    for (const int player : {0, 4})
        ASSERT_TRUE(GetGame()->GetPlayer(player)->GetSelection().Add(unit->Handle(), 0));

    ShutDownUnit(*unit);
    EXPECT_NE(unit->unitFlags & Unit::kFlagRefusesOrders, 0u);
    for (const int player : {0, 4})
        EXPECT_FALSE(GetGame()->GetPlayer(player)->GetSelection().Contains(unit->Handle()));
    EXPECT_TRUE(testing::QueuedOrderIds(*unit).empty()) << "the orders are cleared";
    std::vector<EventCode> stack;
    // The walk starts at the top of the stack, so the codes come out in the reverse of the order
    // in which they were pushed.
    for (const Task* t = TopUnitTask(*unit); t != nullptr; t = ResolveTask(t->nextInOwnerList))
        stack.push_back(t->eventCode);
    EXPECT_EQ(stack, (std::vector<EventCode>{0xD0144, 0xD0178, 0xD015E, 0xD0157, 0xD015A}))
        << "pushed in order, the last on top";
    // The shut-down only pushes its tasks, so the test takes them off itself before it ends.
    AbortUnitTasks(*unit);
    RemoveAllAbilities(*unit);
}

TEST_F(UnitQueriesTest, TheFlagScaledConstantFollowsTheGameSetting) {
    // Loaded before the first query, since the expected 1 and 2 come from these constants: a base
    // of 1, then 1 times a factor of 2.
    UseDemoConstants();
    Unit* const unit = NewUnit();
    ASSERT_NE(unit, nullptr);
    Real value = 0;
    EXPECT_EQ(*GetFlagScaledConstant(*unit, &value), 1.0f);
    SetGameSetting(1, true);
    EXPECT_EQ(*GetFlagScaledConstant(*unit, &value), 2.0f);
    // The setting belongs to the game and not to the unit, so it is put back.
    SetGameSetting(1, false);
}

}  // namespace
}  // namespace tessera
