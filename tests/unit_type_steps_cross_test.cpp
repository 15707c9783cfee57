// Units of the demo types made and changed in a running game with every class bound as the game
// binds them and no stand-in services: a unit made after its owner's research has the research, a
// change of type moves the maximum life by what the types differ and keeps the bonuses, and a new
// unit starts with its standing tasks.

#include <gtest/gtest.h>

#include "demo_game_fixture.h"

#include "object/handle_table.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/lifecycle/unit_type_change.h"
#include "sim/units/orders/task.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/upgrades/player_upgrades.h"

namespace tessera {
namespace {

constexpr TypeCode Code(const char* text) {
    return CodeFromString(text);
}

class UnitTypeStepsTest : public testing::DemoGameTest {
  protected:
    UnitTypeStepsTest() : DemoGameTest(true) {}

    static Unit* Make(const char* type, const std::int32_t player = 0) {
        Real x = 0;
        Real y = 0;
        Real facing = 0;
        return CreateUnit(player, Code(type), x, y, facing, kCreateCountFinished | kCreateUseSupply, 0, 0);
    }
    static AbilityAmov* MoveOf(const Unit& unit) {
        return unit.moveAbility.IsEmpty()
                   ? nullptr
                   : dynamic_cast<AbilityAmov*>(ResolveHandle(unit.moveAbility.Handle()));
    }
};

TEST_F(UnitTypeStepsTest, AUnitMadeAfterTheResearchHasItAsOneMadeBefore) {
    Unit* const before = Make("kfot");
    ASSERT_NE(before, nullptr);
    const Real base = GetUnitTypeBaseLife(Code("kfot"));
    ASSERT_EQ(before->GetLifeMaximum(), base);
    ASSERT_EQ(ResearchUpgrade(Code("Rksp"), 0), 1);
    const Real researched = before->GetLifeMaximum();
    ASSERT_GT(researched, base) << "the research gives life to the units it reaches";

    Unit* const after = Make("kfot");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetLifeMaximum(), researched);
    Unit* const otherPlayers = Make("kfot", 1);
    ASSERT_NE(otherPlayers, nullptr);
    EXPECT_EQ(otherPlayers->GetLifeMaximum(), base) << "another player's unit has not researched it";
}

TEST_F(UnitTypeStepsTest, AChangedUnitHasTheLifeOfOneMadeOfTheNewType) {
    ASSERT_NE(GetUnitTypeBaseLife(Code("kfot")), GetUnitTypeBaseLife(Code("kwar")))
        << "the demo types differ in life";
    Unit* const plain = Make("kfot");
    ASSERT_NE(plain, nullptr);
    ChangeUnitType(*plain, Code("kwar"), 0, true, false, 2);
    EXPECT_EQ(plain->GetLifeMaximum(), GetUnitTypeBaseLife(Code("kwar")))
        << "the new type's life, not the old plus the new";

    // With the research, each type has what the research gives it, and no more.
    ASSERT_EQ(ResearchUpgrade(Code("Rksp"), 0), 1);
    const Real researchedFoot = Make("kfot")->GetLifeMaximum();
    const Real researchedWarrior = Make("kwar")->GetLifeMaximum();
    Unit* const changed = Make("kfot");
    ASSERT_NE(changed, nullptr);
    ChangeUnitType(*changed, Code("kwar"), 0, true, false, 2);
    EXPECT_EQ(changed->GetLifeMaximum(), researchedWarrior);
    ChangeUnitType(*changed, Code("kfot"), 0, true, false, 2);
    EXPECT_EQ(changed->GetLifeMaximum(), researchedFoot) << "changed back";
}

TEST_F(UnitTypeStepsTest, AKeptMoveAbilityTakesTheNewTypesSpeed) {
    Unit* const unit = Make("kwar");
    ASSERT_NE(unit, nullptr);
    AbilityAmov* const move = MoveOf(*unit);
    ASSERT_NE(move, nullptr);
    move->SetMoveSpeedBase(100);
    ChangeUnitType(*unit, Code("kwrr"), 0, false, false);
    ASSERT_EQ(MoveOf(*unit), move) << "the move ability stays";
    EXPECT_EQ(move->baseSpeed.Value(), GetUnitTypeMoveSpeed(Code("kwrr")));
}

// The standing tasks leave the unit marked as a unit that has finished an order is.
TEST_F(UnitTypeStepsTest, ANewUnitHasRunItsStandingTasks) {
    for (const char* type : {"kfot", "kbar"}) {
        Unit* const unit = Make(type);
        ASSERT_NE(unit, nullptr) << type;
        EXPECT_NE(unit->Flags() & kAgentFlagBusy, 0u) << type;
        EXPECT_TRUE(unit->taskTop.IsEmpty()) << type << " has run them";
    }
}

}  // namespace
}  // namespace tessera
