// A swordsman fights the Thornback in a game, through a save taken between his blows: each blow
// (an attack) costs him the Thornback's 8 in return.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

namespace tessera {
namespace {

using namespace scenario;

using ThornsScenarioTest = testing::ScenarioTest;

// The swordsman hits for 10 every 1.5 seconds, half a second into his swing.
TEST_F(ThornsScenarioTest, ASwordsmanStrikingTheThornbackTakesItsSpinesBackWithEachBlow) {
    const Scenario scenario{
        .name = "a swordsman strikes the Thornback",
        .units = {{.name = "swordsman", .type = "kspr", .at = {0, 0}},
                  {.name = "thornback", .type = "hthn", .owner = 1, .at = {90, 0}}},
        .expectations = {{.step = Seconds(0.2), .unit = "swordsman", .life = Exactly(100)},
                         {.step = Seconds(2.5), .unit = "swordsman", .life = Exactly(92)},
                         {.step = Seconds(4), .unit = "swordsman", .life = Exactly(84)},
                         {.step = Seconds(6), .unit = "swordsman", .life = Exactly(76)},
                         // Three blows landed, a little less than 10 each on its armor.
                         {.step = Seconds(6), .unit = "thornback", .life = Between(515, 530)}},
        .steps = Seconds(6),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
