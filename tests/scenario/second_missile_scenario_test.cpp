// The attacks' own missiles in a game. The Slinger, through a save taken while he shoots: each of
// his stones at an enemy building is followed by a second with the same hit; a footman he shoots
// gets no second stone. The Rot Catapult's shells leave a rot where they land.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"

namespace tessera {
namespace {

using namespace scenario;

using SecondMissileScenarioTest = testing::ScenarioTest;

// Six shots of 13 to 16 in ten seconds, which the barracks' armor takes down to about a third:
// some 33 from the stones alone, twice that with the second ones.
TEST_F(SecondMissileScenarioTest, TheSlingersShotsAtABuildingAreFollowedByASecondStone) {
    const Scenario scenario{
        .name = "a slinger shoots at barracks",
        .units = {{.name = "slinger", .type = "kslg", .at = {0, 0}},
                  {.name = "barracks", .type = "kbar", .owner = 1, .at = {400, 0}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"slinger"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "barracks"}},
        .expectations = {{.step = Seconds(10), .unit = "barracks", .life = Between(1110, 1150)}},
        .steps = Seconds(10),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

// A footman is no building: not one second stone flies at him.
TEST_F(SecondMissileScenarioTest, AFootmanHeShootsGetsNoSecondStone) {
    Scenario scenario{
        .name = "a slinger shoots at a footman",
        .units = {{.name = "slinger", .type = "kslg", .at = {0, 0}},
                  {.name = "footman", .type = "kfot", .owner = 1, .at = {400, 0}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"slinger"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "footman"}},
        .steps = Seconds(6),
        .saveAt = Seconds(3),
    };
    for (Step step = Seconds(0.5); step <= scenario.steps; step += 4)
        scenario.expectations.push_back({.step = step, .live = LiveAgents{"Mcor", Exactly(0)}});
    // Shot at all the same.
    scenario.expectations.push_back({.step = scenario.steps, .unit = "footman", .life = AtMost(410)});
    Run(scenario);
}

// The Rot Catapult shelling the ground by a supply wagon (it has no weapon to strike the rot with), through a
// save taken while a rot stands: its shell leaves a Lingering Rot of its side where it lands, whose aura
// reaches the wagon, and which ends with its 6 seconds.
TEST_F(SecondMissileScenarioTest, TheRotCatapultsShellLeavesARotWhereItLandsForItsTime) {
    const Scenario scenario{
        .name = "a rot catapult shells the ground by a wagon",
        .units = {{.name = "catapult", .type = "hcat", .at = {0, 0}},
                  {.name = "wagon", .type = "kwgn", .owner = 1, .at = {600, 150}}},
        .made = {{.name = "rot", .type = "uplg"}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"catapult"},
                      .order = AttackAbility::kOrderAttackPoint,
                      .point = Point{600, 0}}},
        .expectations = {{.step = Seconds(5),
                          .unit = "rot",
                          .alive = true,
                          .position = Near(600, 0, 20),
                          .carries = {"Bplg"},
                          .owner = 0},
                         {.step = Seconds(5), .unit = "wagon", .carries = {"Bapl"}},
                         {.step = Seconds(11.5), .unit = "rot", .alive = false}},
        .steps = Seconds(12),
        .saveAt = Seconds(6),
    };
    Run(scenario);
}

// The class given to a Siege Engine without a data row has a duration of 0: its shells are the
// class's own, and leave nothing where they land.
TEST_F(SecondMissileScenarioTest, ShellsOfADurationOf0LeaveNothing) {
    Scenario scenario{
        .name = "a siege engine throws shells that leave nothing",
        .units = {{.name = "engine", .type = "ksge", .at = {0, 0}, .classes = {"Apts"}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"engine"},
                      .order = AttackAbility::kOrderAttackPoint,
                      .point = Point{600, 0}}},
        .expectations = {{.step = Seconds(1.5), .live = LiveAgents{"Mpts", AtLeast(1)}}},
        .steps = Seconds(8),
        .saveAt = Seconds(3),
    };
    for (Step step = Seconds(1); step <= scenario.steps; step += Seconds(0.5))
        scenario.expectations.push_back({.step = step, .live = LiveAgents{"uplg", Exactly(0)}});
    Run(scenario);
}

}  // namespace
}  // namespace tessera
