/*
 * Checks the shared unit and player helpers against real game, unit and ability objects. The
 * resource test starts a game, since without one there is no player to credit. The other two build
 * their agents through the class registry fixture: the mine ability reaches the unit through the
 * fake services' map, the move ability through the handle stored on the unit itself.
 */
#include "sim/abilities/classes/unit_stat_operations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/game.h"
#include "game/player.h"
#include "object/classes/class_test_fixture.h"
#include "object/handle_table.h"
#include "sim/abilities/base/ability_services_fake.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

using UnitStatTest = testing::ClassRegistryTest;

TEST(PlayerResource, GoldAndLumberCountInTenthsWithinTheirCap) {
    AddPlayerResource(1, kStatGold, 5);  // outside a game: nothing to add to
    Game& game = *StartGame();
    struct Case {
        std::uint32_t stat;
        std::int32_t start, amount, expected;
    };
    // A gold amount of 1 counts as 10; 9,999,990 plus 50 stops at 10,000,000, and 30 minus 50
    // stops at 0. Supply has neither scale nor floor, so 2 minus 5 is -3.
    const Case cases[] = {
        {kStatGold, 0, 1, 10},  {kStatSupplyProvided, 0, 1, 1},   {kStatLumber, 9'999'990, 5, 10'000'000},
        {kStatGold, 30, -5, 0}, {kStatSupplyProvided, 2, -5, -3},
    };
    for (const Case& c : cases) {
        game.GetPlayer(3)->SetStat(c.stat, c.start);
        AddPlayerResource(3, c.stat, c.amount);
        EXPECT_EQ(game.GetPlayer(3)->Stat(c.stat), c.expected) << c.stat << " " << c.start << " " << c.amount;
    }
    // One past the last player index; the call only has to return.
    AddPlayerResource(16, kStatGold, 5);
    EndGame();
}

TEST_F(UnitStatTest, TheMineAmountLivesInTheUnitsMineAbility) {
    testing::FakeAbilityServices services;
    auto* const unit = Make<Unit>(kUnitCode);
    ASSERT_NE(unit, nullptr);
    SetUnitMineAmount(*unit, 5);
    AddUnitMineAmount(*unit, 5);
    EXPECT_EQ(GetUnitMineAmount(*unit), 0) << "no mine ability: nothing held";

    // A class below the mine ability counts (a gold mine's "Agld"); an ability of another class
    // under its code does not.
    Agent* const notMine = Make<Agent>(CodeFromString("Amov"));
    // This entry stays in place when the "Agld" one is added, so the later reads have to get past
    // it.
    services.abilities[{unit, kMineAbilityCode}] = notMine;
    SetUnitMineAmount(*unit, 5);
    EXPECT_EQ(GetUnitMineAmount(*unit), 0);
    auto* const mine = Make<AbilityAgmb>(CodeFromString("Agld"));
    ASSERT_NE(mine, nullptr);
    services.abilities[{unit, CodeFromString("Agld")}] = mine;
    SetUnitMineAmount(*unit, 5);
    AddUnitMineAmount(*unit, -7);
    EXPECT_EQ(GetUnitMineAmount(*unit), -2) << "no bound";
    SetUnitMineAmount(*unit, std::numeric_limits<std::int32_t>::max());
    AddUnitMineAmount(*unit, 1);
    EXPECT_EQ(GetUnitMineAmount(*unit), std::numeric_limits<std::int32_t>::min()) << "32-bit wrap-around";
    // Read from the field itself, to show that the ability and not the unit holds the amount.
    EXPECT_EQ(mine->goldRemaining, std::numeric_limits<std::int32_t>::min());
}

TEST_F(UnitStatTest, MoveSpeedsGoThroughTheMoveAbilityWhileItsHandleNamesIt) {
    auto* const unit = Make<Unit>(kUnitCode);
    auto* const move = Make<AbilityAmov>(CodeFromString("Amov"));
    ASSERT_NE(move, nullptr);
    // Starts non-zero, so a call that left it untouched could not pass for a zero speed.
    Real out = 99;
    EXPECT_EQ(GetUnitMoveSpeed(*unit, out), 0.0f) << "no move ability";
    SetUnitMoveSpeedBase(*unit, 300.0f);
    EXPECT_EQ(move->baseSpeed.Value(), 0.0f);

    unit->moveAbility.Set(GetAgentLink(move), 0);
    move->SetOwner(unit);
    move->speedFactor.SetValue(1.0f);
    SetUnitMoveSpeedBase(*unit, 300.0f);
    EXPECT_EQ(move->baseSpeed.Value(), 300.0f);
    EXPECT_EQ(GetUnitMoveSpeed(*unit, out), 300.0f);
    struct Case {
        Real base, factor;
        std::uint32_t stopCount;
        Real expected;
    };
    // 300 x 2 would be 600 but reads as 400, 5 x 1 is raised to 20, and a stop count of 1 gives 0
    // whatever the product.
    for (const Case c : {Case{300, 2, 0, 400}, Case{5, 1, 0, 20}, Case{300, 1, 1, 0}}) {
        move->speedFactor.SetValue(c.factor);
        move->stopCount = c.stopCount;
        SetUnitMoveSpeedBase(*unit, c.base);
        EXPECT_EQ(GetUnitMoveSpeed(*unit, out), c.expected) << c.base << " x " << c.factor;
    }

    // A handle that no longer names the ability reads as none.
    RemoveAgent(move);
    out = 5;
    EXPECT_EQ(GetUnitMoveSpeed(*unit, out), 0.0f);
    EXPECT_EQ(out, 0.0f);
}

}  // namespace
}  // namespace tessera
