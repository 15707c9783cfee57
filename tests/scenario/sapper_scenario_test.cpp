// The sapper's blast keg in a game: sent at an enemy thornback, or by itself once its autocast is
// on, the sapper falls where it stands and, a second later, its blast hurts the enemies around
// that place in two bands and spares its own side, through a save taken while the fuse burns.
// A right click on an enemy sends the sapper at it as the blast; one on a friend does not.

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

// The right click as the session sends it (the default order on a unit): at an enemy 300 away
// the sapper walks into its reach and blows up there; at a friend it only walks over and stays.
TEST_F(SapperScenarioTest, ARightClickOnAnEnemySendsTheSapperAtItAndOneOnAFriendDoesNot) {
    const Scenario scenario{
        .name = "a sapper sent by the right click",
        .units = {{.name = "sapper", .type = "fsap", .at = {0, 0}},
                  {.name = "foe", .type = "hthn", .owner = 1, .at = {300, 0}},
                  {.name = "mate", .type = "fsap", .at = {0, -1200}},
                  {.name = "friend", .type = "hthn", .at = {-300, -1200}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"sapper"},
                      .order = AbilityAsds::kDefaultTargetOrder,
                      .target = "foe"},
                     {.step = Seconds(0.1),
                      .select = {"mate"},
                      .order = AbilityAsds::kDefaultTargetOrder,
                      .target = "friend"}},
        .expectations = {{.step = Seconds(0.5), .unit = "sapper", .alive = true},
                         {.step = Seconds(3), .unit = "sapper", .alive = false},
                         // It blows up at its reach of 150, so the foe stands in the outer band.
                         {.step = Seconds(5), .unit = "foe", .life = Between(523.15, 523.3)},
                         {.step = Seconds(5), .unit = "mate", .alive = true},
                         {.step = Seconds(5), .unit = "friend", .life = Exactly(550)}},
        .steps = Seconds(5),
        .saveAt = Seconds(0.5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
