// Bandits of the neutral hostile player sleep through the night: a game starts in the morning and
// night falls after 200 seconds of game time. A sheep that walks up to a sleeping bandit is left
// alone, the bandit's drowsy art over it; a footman's attack wakes the bandit, which fights back
// and loses the art; a bandit given to a player at nightfall stays awake and falls on the sheep
// beside it. The game is saved while they sleep.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "game/game.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/move_plans.h"

namespace tessera {
namespace {

using namespace scenario;

using NightSleepScenarioTest = testing::ScenarioTest;

// Dusk comes at 18 o'clock; the game starts at 8 and a day lasts 480 seconds.
constexpr double kNightfall = 200.0;

Scenario BanditsAtNight() {
    const Step dark = Seconds(kNightfall + 2);
    return Scenario{
        .name = "bandits sleep at night, one is woken by a footman, another given to a player",
        .units = {{.name = "sleeper", .type = "nbnd", .owner = 12, .at = {0, 0}},
                  {.name = "lamb", .type = "nshe", .at = {700, 0}},
                  {.name = "hunter", .type = "kfot", .at = {0, -1600}},
                  {.name = "handed", .type = "nbnd", .owner = 12, .at = {0, 2500}},
                  {.name = "stray", .type = "nshe", .at = {700, 2500}}},
        .commands = {{.step = dark, .select = {"lamb"}, .order = move_plan::kMove, .point = Point{90, 0}},
                     {.step = dark, .select = {"stray"}, .order = move_plan::kMove, .point = Point{90, 2500}},
                     {.step = Seconds(kNightfall + 14),
                      .select = {"hunter"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "sleeper"}},
        .handovers = {{.step = Seconds(kNightfall + 1), .unit = "handed", .owner = 1}},
        .expectations = {{.step = Seconds(kNightfall + 13),
                          .unit = "lamb",
                          .life = AtLeast(100),
                          .position = Near(90, 0, 40)},
                         {.step = Seconds(kNightfall + 13), .unit = "stray", .life = AtMost(99)},
                         {.step = Seconds(kNightfall + 13), .unit = "sleeper", .owner = 12},
                         // The sleeper's drowsy art shows while it sleeps, and goes as it wakes.
                         {.step = Seconds(kNightfall + 13), .live = LiveAgents{"+EIm", Exactly(1)}},
                         {.step = Seconds(kNightfall + 30), .live = LiveAgents{"+EIm", Exactly(0)}},
                         {.step = Seconds(kNightfall + 30), .unit = "sleeper", .life = AtMost(440)},
                         {.step = Seconds(kNightfall + 30), .unit = "hunter", .life = AtMost(440)}},
        .steps = Seconds(kNightfall + 31),
        .saveAt = Seconds(kNightfall + 8),
    };
}

TEST_F(NightSleepScenarioTest, BanditsSleepAtNightUntilAttackedOrGivenToAPlayer) {
    Run(BanditsAtNight());
}

// The sleep draws nothing at random: a second game and a second process fed the same commands
// sleep and wake alike.
TEST_F(NightSleepScenarioTest, TheBanditsSleepAlikeInASecondGameAndASecondProcess) {
    Scenario scenario = BanditsAtNight();
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "NightSleepScenarioTest.TheBanditsSleepAlike*",
                                       "TESSERA_NIGHT_SLEEP_DIGEST");
}

}  // namespace
}  // namespace tessera
