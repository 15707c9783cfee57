// Bandits of the neutral hostile player sleep through the night: a game starts in the morning and
// night falls after 200 seconds of game time. A sheep that walks up to a sleeping bandit is left
// alone, the bandit's drowsy art over it; a footman's attack wakes the bandit, which fights back
// and loses the art; a bandit given to a player at nightfall stays awake and falls on the sheep
// beside it. The game is saved while they sleep. The bandits' armed Lookout shoots a sheep by day,
// sleeps through the night as its type's structure sleep has it, and a footman's attack wakes it.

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

// By day the Lookout shoots the laborer beside it; at night a second laborer walks up to it
// unharmed under its drowsy art, until the footman's attack wakes it and it shoots him.
Scenario LookoutAtNight() {
    const Step dark = Seconds(kNightfall + 2);
    return Scenario{
        .name = "the bandits' lookout shoots by day and sleeps at night until attacked",
        .units = {{.name = "lookout", .type = "nlkt", .owner = 12, .at = {0, 0}},
                  {.name = "stray", .type = "kwkr", .at = {400, 0}},
                  {.name = "walker", .type = "kwkr", .at = {0, 1500}},
                  {.name = "hunter", .type = "kfot", .at = {-1500, 0}}},
        .commands = {{.step = dark, .select = {"walker"}, .order = move_plan::kMove, .point = Point{0, 400}},
                     {.step = Seconds(kNightfall + 14),
                      .select = {"hunter"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "lookout"}},
        .expectations = {{.step = Seconds(10), .unit = "stray", .life = AtMost(349)},
                         {.step = Seconds(kNightfall + 1), .unit = "lookout", .carries = {"ACsp"}},
                         {.step = Seconds(kNightfall + 13),
                          .unit = "walker",
                          .life = AtLeast(350),
                          .position = Near(0, 400, 40)},
                         {.step = Seconds(kNightfall + 13), .live = LiveAgents{"+EIm", Exactly(1)}},
                         {.step = Seconds(kNightfall + 30), .live = LiveAgents{"+EIm", Exactly(0)}},
                         {.step = Seconds(kNightfall + 40), .unit = "lookout", .life = AtMost(499)},
                         {.step = Seconds(kNightfall + 40), .unit = "hunter", .life = AtMost(449)}},
        .steps = Seconds(kNightfall + 41),
        .saveAt = Seconds(kNightfall + 8),
    };
}

TEST_F(NightSleepScenarioTest, TheLookoutShootsByDayAndSleepsAtNightUntilAttacked) {
    Run(LookoutAtNight());
}

TEST_F(NightSleepScenarioTest, TheLookoutSleepsAlikeInASecondGameAndASecondProcess) {
    Scenario scenario = LookoutAtNight();
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "NightSleepScenarioTest.TheLookoutSleepsAlike*",
                                       "TESSERA_LOOKOUT_SLEEP_DIGEST");
}

}  // namespace
}  // namespace tessera
