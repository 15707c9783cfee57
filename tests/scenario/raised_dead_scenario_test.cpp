// The Grave Bell in a game: the Commander strikes down two weak foes, rings the bell from its slot
// as its button sends the use, and the two corpses stand up on his side under their raised buff;
// when their forty seconds are over they fall again, for good, also in a game loaded from a save
// taken while they stand.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/items/item_use.h"

namespace tessera {
namespace {

using namespace scenario;

using RaisedDeadScenarioTest = testing::ScenarioTest;

TEST_F(RaisedDeadScenarioTest, TheBellRaisesTheFallenForItsCarrierUntilTheirTimeIsOver) {
    const Scenario scenario{
        .name = "the Commander rings the Grave Bell over two fallen foes",
        .units = {{.name = "commander", .type = "Kcmd", .at = {0, 0}, .items = {"igrv"}},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {120, 0}, .life = 1},
                  {.name = "second foe", .type = "kfot", .owner = 1, .at = {120, 80}, .life = 1}},
        .commands = {{.step = Seconds(8), .select = {"commander"}, .order = kItemUseFirstOrder}},
        .expectations =
            {{.step = Seconds(7), .unit = "foe", .alive = false, .present = true},
             {.step = Seconds(7), .unit = "second foe", .alive = false, .present = true},
             {.step = Seconds(10), .unit = "foe", .alive = true, .carries = {"BUan"}, .owner = 0},
             {.step = Seconds(10), .unit = "second foe", .alive = true, .carries = {"BUan"}, .owner = 0},
             {.step = Seconds(47), .unit = "foe", .alive = true},
             {.step = Seconds(50), .unit = "foe", .alive = false},
             {.step = Seconds(50), .unit = "second foe", .alive = false}},
        .steps = Seconds(51),
        .saveAt = Seconds(20),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
