// A structure burns in a game as its life falls under the boulders of siege engines sent at it
// through the session: the small fire shows at three quarters of its life and the medium one,
// in its place, at half, through a save taken while it burns.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"

namespace tessera {
namespace {

using namespace scenario;

using BurningScenarioTest = testing::ScenarioTest;

TEST_F(BurningScenarioTest, ABarracksUnderAttackShowsTheSmallThenTheMediumFireThroughASave) {
    const Scenario scenario{
        .name = "six siege engines batter a barracks until it burns",
        .units = {{.name = "barracks", .type = "kbar", .owner = 1, .at = {400, 0}},
                  {.name = "w1", .type = "ksge", .at = {-300, -300}},
                  {.name = "w2", .type = "ksge", .at = {-300, -180}},
                  {.name = "w3", .type = "ksge", .at = {-300, -60}},
                  {.name = "w4", .type = "ksge", .at = {-300, 60}},
                  {.name = "w5", .type = "ksge", .at = {-300, 180}},
                  {.name = "w6", .type = "ksge", .at = {-300, 300}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"w1", "w2", "w3", "w4", "w5", "w6"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "barracks"}},
        .expectations =
            {{.step = Seconds(5), .unit = "barracks", .life = AtLeast(901), .lacks = {"Xfhs"}},
             {.step = Seconds(22), .unit = "barracks", .life = Between(601, 900), .carries = {"Xfhs"}},
             {.step = Seconds(40),
              .unit = "barracks",
              .life = Between(301, 600),
              .carries = {"Xfhm"},
              .lacks = {"Xfhs"}}},
        .steps = Seconds(40),
        .saveAt = Seconds(25),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
