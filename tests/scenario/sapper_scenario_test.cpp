// The sapper's blast keg in a game: sent at an enemy thornback, or by itself once its autocast is
// on, the sapper falls where it stands and, a second later, its blast hurts the enemies around
// that place in two bands and spares its own side, through a save taken while the fuse burns.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/thorns/ability_asds_self_destruct.h"

namespace tessera {
namespace {

using namespace scenario;

using SapperScenarioTest = testing::ScenarioTest;

// 80 within 120 of the sapper and 30 out to 250, each thornback's own radius counted, which their
// armor takes down to 0.893 of it (71.4 and 26.8). The friend is a second sapper, who stands by.
TEST_F(SapperScenarioTest, TheSapperFallsAndItsBlastHurtsTheEnemiesAroundByBandsASecondLater) {
    const Scenario scenario{
        .name = "a sapper blows itself up among thornbacks",
        .units = {{.name = "sapper", .type = "fsap", .at = {0, 0}},
                  {.name = "near", .type = "hthn", .owner = 1, .at = {100, 0}},
                  {.name = "outer", .type = "hthn", .owner = 1, .at = {0, 200}},
                  {.name = "beyond", .type = "hthn", .owner = 1, .at = {0, -400}},
                  {.name = "friend", .type = "fsap", .at = {-100, 0}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"sapper"},
                      .order = AbilityAsds::kCastOrderId,
                      .target = "near"}},
        .expectations = {{.step = Seconds(0.8), .unit = "sapper", .alive = false},
                         {.step = Seconds(0.8), .unit = "near", .life = Exactly(550)},
                         {.step = Seconds(3), .unit = "near", .life = Between(478.5, 478.65)},
                         {.step = Seconds(3), .unit = "outer", .life = Between(523.15, 523.3)},
                         {.step = Seconds(3), .unit = "beyond", .life = Exactly(550)},
                         {.step = Seconds(3), .unit = "friend", .life = Exactly(350)}},
        .steps = Seconds(3),
        .saveAt = Seconds(0.8),
    };
    Run(scenario);
}

// With its autocast on, the sapper blows itself up by itself at the enemy that stands beside it.
TEST_F(SapperScenarioTest, WithItsAutocastOnTheSapperBlowsItselfUpBesideAnEnemy) {
    const Scenario scenario{
        .name = "a sapper's autocast",
        .units = {{.name = "sapper", .type = "fsap", .at = {0, 0}},
                  {.name = "foe", .type = "hthn", .owner = 1, .at = {100, 0}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"sapper"},
                      .order = AbilityAsds::kAutocastOnOrderId,
                      .flags = command_flags::kWholeSelection | command_flags::kOutsideQueue}},
        .expectations = {{.step = Seconds(1), .unit = "sapper", .alive = true},
                         {.step = Seconds(8), .unit = "sapper", .alive = false},
                         {.step = Seconds(8), .unit = "foe", .life = Between(478.5, 478.65)}},
        .steps = Seconds(8),
        .saveAt = Seconds(1),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
