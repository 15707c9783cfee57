// A laborer repairs a damaged barracks of his player in a game, sent by the right click as the
// session sends it, through a save taken while he works: its life rises to the whole over at least
// five seconds and his player pays for it piece by piece until it is whole.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/ability_arep_repair.h"

namespace tessera {
namespace {

using namespace scenario;

using RepairScenarioTest = testing::ScenarioTest;

// The barracks (1200 life, built in 60 seconds, 160 gold and 60 lumber) is repaired whole in 6
// seconds for a quarter of its cost: from 100 life that is 5.5 seconds, and 40 gold and 15 lumber
// for the whole would be about 37 and 14 for what is missing, paid from the first second on.
TEST_F(RepairScenarioTest, ALaborerRepairsADamagedBarracksAndHisPlayerPaysAsHeWorks) {
    const Scenario scenario{
        .name = "a laborer repairs a barracks",
        .units = {{.name = "barracks", .type = "kbar", .at = {0, 0}, .life = 100},
                  {.name = "laborer", .type = "kwkr", .at = {300, 0}}},
        .resources = {{.player = 0, .gold = 100, .lumber = 100}},
        .commands = {{.step = Seconds(1),
                      .select = {"laborer"},
                      .order = AbilityArep::kDefaultTargetOrder,
                      .target = "barracks"}},
        .expectations =
            {{.step = Seconds(1), .unit = "barracks", .life = AtMost(101)},
             {.step = Seconds(4), .unit = "barracks", .life = Between(300, 1000)},
             {.step = Seconds(4), .player = 0, .gold = Between(70, 95), .lumber = Between(88, 98)},
             // Not whole within five seconds of the right click.
             {.step = Seconds(6), .unit = "barracks", .life = Between(700, 1199)},
             {.step = Seconds(10), .unit = "barracks", .life = AtLeast(1199)},
             {.step = Seconds(10), .player = 0, .gold = Between(55, 68), .lumber = Between(82, 90)},
             {.step = Seconds(13), .player = 0, .gold = Between(55, 68), .lumber = Between(82, 90)}},
        .steps = Seconds(13),
        .saveAt = Seconds(4),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
