// The scenario runner itself: a scenario's rows reach the game (units, commands through the
// session, checks at their steps), a save in the middle loads into a game that goes on exactly
// as the one that was saved, and what does not hold is told by step, unit and value.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario_event_kinds.h"
#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/items/item_use.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr OrderId kAttack = AttackAbility::kOrderAttack;
constexpr OrderId kMove = move_plan::kMove;

// A footman walks over the field and fights an archer of the other player; the footman's
// player has the starting gold and lumber.
Scenario Duel() {
    return {
        .name = "a footman walks up to an archer and fights it",
        .units = {{.name = "footman", .type = "kfot", .owner = 0, .at = {-400, 0}},
                  {.name = "archer", .type = "karc", .owner = 1, .at = {300, 0}}},
        .commands = {{.step = Seconds(0.5), .select = {"footman"}, .order = kMove, .point = Point{0, 0}},
                     {.step = Seconds(2.5), .select = {"footman"}, .order = kAttack, .target = "archer"}},
        .expectations =
            {
                {.step = 1,
                 .unit = "archer",
                 .life = Exactly(450),
                 .events = EventCount{.kind = EventOf<UnitMade>(), .since = -1}},
                {.step = 1,
                 .unit = "footman",
                 .player = 0,
                 .alive = true,
                 .order = order_ids::kNone,
                 .owner = 0,
                 .gold = Exactly(500),
                 .lumber = Exactly(150)},
                // It has walked to the point; soon after it goes for the archer in its sight.
                {.step = Seconds(2.2),
                 .unit = "footman",
                 .position = Near(0, 0, 48),
                 .order = order_ids::kNone},
                {.step = Seconds(3), .unit = "footman", .order = kAttack},
                {.step = Seconds(6), .unit = "footman", .position = Near(200, 0, 32), .order = kAttack},
                {.step = Seconds(9), .unit = "archer", .life = AtMost(430)},
                {.step = Seconds(9), .unit = "footman", .life = AtMost(430)},
            },
        .steps = Seconds(10),
        .saveAt = Seconds(5),
        .compareEvery = Seconds(0.5),
    };
}

using ScenarioRunnerTest = testing::ScenarioTest;

TEST_F(ScenarioRunnerTest, RowsReachTheGameAndASavedGameGoesOnAsTheOneThatWasSaved) {
    const std::vector<Checkpoint> checkpoints = Run(Duel());
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(checkpoints.empty());
    EXPECT_EQ(checkpoints.back().step, Seconds(10));
    EXPECT_NE(checkpoints.front().stateHash, checkpoints.back().stateHash) << "the game went on";
}

// A hero made with an ability of its row and two items: both items' abilities and the row's
// ability are carried from the first step, through a save, until the healing draught is drunk by
// its slot's order (the first item takes the first slot) and goes with its one charge. A footman
// of the other player wears the hero down first, so that the draught has life to restore.
TEST_F(ScenarioRunnerTest, AUnitsAbilitiesAndItemsComeFromItsRow) {
    const Scenario wounded{
        .name = "a hero with an ability and two items drinks its draught",
        .units =
            {{.name = "hero", .type = "Kcmd", .at = {0, 0}, .abilities = {"Adef"}, .items = {"ihpt", "iamu"}},
             {.name = "footman", .type = "kfot", .owner = 1, .at = {120, 0}}},
        .commands = {{.step = Seconds(6), .select = {"hero"}, .order = kItemUseFirstOrder}},
        .expectations =
            {
                {.step = 1, .unit = "hero", .carries = {"Adef", "Aipt", "Aiar"}},
                // Wounded by the footman's blows, which the amulet's armor softens.
                {.step = Seconds(5.9),
                 .unit = "hero",
                 .life = AtMost(1182),
                 .carries = {"Adef", "Aipt", "Aiar"}},
                // Its 1200 life nearly whole again: more than it regenerates under the blows.
                {.step = Seconds(8),
                 .unit = "hero",
                 .life = AtLeast(1185),
                 .carries = {"Adef", "Aiar"},
                 .lacks = {"Aipt"}},
            },
        .steps = Seconds(8),
        .saveAt = Seconds(3),
    };
    Run(wounded);
}

// Every failure a row can report, caught here instead of failing the test.
std::vector<std::string> FailuresOf(const std::function<void()>& run) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        run();
    }
    std::vector<std::string> messages;
    // Each message begins with gtest's own "Failed" line.
    for (int i = 0; i < results.size(); ++i) {
        const std::string message = results.GetTestPartResult(i).message();
        messages.push_back(message.substr(message.find('\n') + 1));
    }
    return messages;
}

TEST_F(ScenarioRunnerTest, WhatDoesNotHoldIsToldByStepUnitAndValue) {
    Scenario wrong = Duel();
    wrong.saveAt = 0;
    wrong.steps = Seconds(3);
    wrong.expectations = {
        {.step = 10, .unit = "footman", .life = AtMost(1)},
        {.step = 10, .unit = "footman", .position = Near(900, 900, 10)},
        {.step = 10, .unit = "archer", .carries = {"Bxxx"}, .owner = 0},
        {.step = 10, .player = 0, .gold = Exactly(7)},
        {.step = 10, .unit = "nobody", .alive = true},
        {.step = 10, .unit = "archer", .events = EventCount{.kind = EventOf<BountyShown>()}},
    };
    const std::vector<std::string> failures = FailuresOf([&] { Run(wrong); });
    const std::string where = "scenario \"" + wrong.name + "\", step 10 (0.05 s): ";
    const std::vector<std::string> expected = {
        where + "\"footman\" has life ",
        where + "\"footman\" stands at (-",
        where + "\"archer\" does not carry Bxxx",
        where + "\"archer\" belongs to player 1, expected player 0",
        where + "player 0 has 500 gold, expected between",
        where + "\"nobody\" is no unit of the table",
        where + "0 BountyShown records about \"archer\" since step 0, expected at least 1",
    };
    ASSERT_EQ(failures.size(), expected.size()) << ::testing::PrintToString(failures);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(failures[i].substr(0, expected[i].size()), expected[i]) << failures[i];
    }
}

TEST_F(ScenarioRunnerTest, TwoGamesThatPartAreToldApartByTheStepAndTheFirstDumpLineThatDiffers) {
    Scenario duel = Duel();
    duel.saveAt = 0;
    duel.expectations.clear();
    Scenario stayingBack = duel;
    stayingBack.commands.pop_back();
    const std::vector<Checkpoint> attacked = Run(duel);
    const std::vector<Checkpoint> stayed = Run(stayingBack);
    ASSERT_FALSE(HasFailure());
    const std::vector<std::string> failures = FailuresOf([&] {
        EXPECT_FALSE(ExpectSameCheckpoints(attacked, stayed, "the games", Sameness::kSimulationAndClock));
    });
    ASSERT_EQ(failures.size(), 1u) << ::testing::PrintToString(failures);
    // The attack order is sent at 2.5 s: the games are the same until then.
    EXPECT_EQ(failures[0].substr(0, 34), "the games: the games part at step ") << failures[0];
    const Step parted = std::stoi(failures[0].substr(34));
    EXPECT_GT(parted, Seconds(2.5));
    EXPECT_LE(parted, Seconds(3.5));
    EXPECT_NE(failures[0].find("the dumps first differ at line "), std::string::npos) << failures[0];
}

TEST_F(ScenarioRunnerTest, ASaveWhileACommandIsOnItsWayIsRefused) {
    Scenario hasty = Duel();
    hasty.expectations.clear();
    hasty.steps = Seconds(6);
    hasty.saveAt = Seconds(2.5);
    const std::vector<std::string> failures = FailuresOf([&] { Run(hasty); });
    ASSERT_EQ(failures.size(), 1u) << ::testing::PrintToString(failures);
    EXPECT_NE(failures[0].find("commands are still on their way, and a saved game does not hold them"),
              std::string::npos)
        << failures[0];
}

}  // namespace
}  // namespace tessera
