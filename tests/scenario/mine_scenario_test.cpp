// A land mine in a game: a footman ordered through the session walks past an enemy mine and a
// mine of his own side; the enemy one blows up once it has armed, his own stays. The blast hurts
// the mine's enemies around it, more near it than further out, and spares its own side. The save
// falls before the mines arm.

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
        .units = {{.name = "footman", .type = "kfot", .at = {-900, 0}, .life = 200},
                  {.name = "enemy mine", .type = "nglm", .owner = 1, .at = {0, 80}},
                  {.name = "own mine", .type = "nglm", .at = {0, -80}},
                  // 96 from the enemy mine: in the blast's inner band (60), and a building, which
                  // sets no mine off.
                  {.name = "barracks", .type = "kbar", .at = {0, 176}, .life = 300},
                  // A sheep of the mine's own side stands within its reach and is spared.
                  {.name = "mine's sheep", .type = "nshe", .owner = 1, .at = {60, 110}}},
        .commands = {{.step = Seconds(2.5),
                      .select = {"footman"},
                      .order = move_plan::kMove,
                      .point = Point{900, 0}}},
        .expectations = {{.step = Seconds(2.5), .unit = "enemy mine", .alive = true},
                         {.step = Seconds(10), .unit = "enemy mine", .alive = false},
                         {.step = Seconds(10), .unit = "enemy mine", .present = false},
                         // About 150 away when it went off: the outer band's 25, less armor.
                         {.step = Seconds(10), .unit = "footman", .life = Between(170, 195)},
                         {.step = Seconds(10), .unit = "barracks", .life = Between(240, 275)},
                         {.step = Seconds(10), .unit = "mine's sheep", .life = Exactly(100)},
                         // 160 from the blast: hurt by the outer band, and it does not go off.
                         {.step = Seconds(10), .unit = "own mine", .alive = true, .life = Between(25, 45)},
                         {.step = Seconds(10), .unit = "footman", .position = Near(900, 0, 64)}},
        .steps = Seconds(10),
        .saveAt = Seconds(1),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
