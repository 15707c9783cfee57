// The bolt thrower told to attack the ground before a file of bonewalkers in a game, through a
// save taken while its bolt flies: the bolt runs on along its line of fire and strikes each
// bonewalker on its way with half of what it still carries, the nearest first; one beside the way
// is not struck.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"

namespace tessera {
namespace {

using namespace scenario;

using LineArtilleryScenarioTest = testing::ScenarioTest;

// Its hit is 40; the point it lands at is bare, so the first bonewalker is struck with 20, the
// second with 10 and the third with 5, each of which their armor takes down to 0.893 of it.
TEST_F(LineArtilleryScenarioTest, ABoltRunsOnAlongItsLineAndEachBonewalkerOnItsWayTakesHalfOfWhatItCarries) {
    const Scenario scenario{
        .name = "a bolt thrower shoots along a file of bonewalkers",
        .units = {{.name = "thrower", .type = "kbol", .at = {0, 0}},
                  {.name = "first", .type = "hbon", .owner = 1, .at = {700, 0}},
                  {.name = "second", .type = "hbon", .owner = 1, .at = {800, 0}},
                  {.name = "third", .type = "hbon", .owner = 1, .at = {900, 0}},
                  {.name = "aside", .type = "hbon", .owner = 1, .at = {800, 200}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"thrower"},
                      .order = AttackAbility::kOrderAttackPoint,
                      .point = Point{600, 0}}},
        .expectations = {{.step = Seconds(1.2), .unit = "first", .life = Exactly(350)},
                         {.step = Seconds(2.4), .unit = "first", .life = Between(332.1, 332.2)},
                         {.step = Seconds(2.4), .unit = "second", .life = Between(341.05, 341.1)},
                         {.step = Seconds(2.4), .unit = "third", .life = Between(345.5, 345.57)},
                         {.step = Seconds(2.4), .unit = "aside", .life = Exactly(350)}},
        .steps = Seconds(2.5),
        .saveAt = Seconds(1.2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
