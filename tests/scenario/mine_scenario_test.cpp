// A land mine in a game: a footman ordered through the session walks past an enemy mine and a
// mine of his own side; the enemy one blows up once it has armed, his own stays. The save falls
// before the mines arm.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"

namespace tessera {
namespace {

using namespace scenario;

using MineScenarioTest = testing::ScenarioTest;

TEST_F(MineScenarioTest, AnArmedMineBlowsUpAsAnEnemyFootmanWalksPastAndAnAlliedOneStays) {
    const Scenario scenario{
        .name = "a footman walks past two mines",
        .units = {{.name = "footman", .type = "kfot", .at = {-900, 0}},
                  {.name = "enemy mine", .type = "nglm", .owner = 1, .at = {0, 80}},
                  {.name = "own mine", .type = "nglm", .at = {0, -80}}},
        .commands = {{.step = Seconds(2.5),
                      .select = {"footman"},
                      .order = move_plan::kMove,
                      .point = Point{900, 0}}},
        .expectations = {{.step = Seconds(2.5), .unit = "enemy mine", .alive = true},
                         {.step = Seconds(10), .unit = "enemy mine", .alive = false},
                         {.step = Seconds(10), .unit = "own mine", .alive = true},
                         {.step = Seconds(10), .unit = "footman", .position = Near(900, 0, 64)}},
        .steps = Seconds(10),
        .saveAt = Seconds(1),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
