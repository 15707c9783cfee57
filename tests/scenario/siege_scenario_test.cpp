// The siege engine told to attack the ground among bonewalkers in a game, through a save taken
// before its boulder lands: the boulder hurts what stands around where it lands by the weapon's
// bands (the whole hit near the point, half further out, a quarter at the edge, nothing beyond).

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"

namespace tessera {
namespace {

using namespace scenario;

using SiegeScenarioTest = testing::ScenarioTest;

// Its hit is 31 to 36 (a little less on the bonewalkers' armor): full within 40 of the point, half
// within 90, a quarter within 150, counting each bonewalker's own size.
TEST_F(SiegeScenarioTest, ASiegeEnginesBoulderHurtsTheBonewalkersAroundWhereItLandsByBands) {
    const Scenario scenario{
        .name = "a siege engine shells the ground among bonewalkers",
        .units = {{.name = "engine", .type = "ksge", .at = {0, 0}},
                  {.name = "centre", .type = "hbon", .owner = 1, .at = {600, 0}},
                  {.name = "near", .type = "hbon", .owner = 1, .at = {600, 70}},
                  {.name = "edge", .type = "hbon", .owner = 1, .at = {600, 120}},
                  {.name = "far", .type = "hbon", .owner = 1, .at = {600, 300}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"engine"},
                      .order = AttackAbility::kOrderAttackPoint,
                      .point = Point{600, 0}}},
        .expectations = {{.step = Seconds(1.2), .unit = "centre", .life = Exactly(350)},
                         {.step = Seconds(2.4), .unit = "centre", .life = Between(314, 320)},
                         {.step = Seconds(2.4), .unit = "near", .life = Between(332, 335)},
                         {.step = Seconds(2.4), .unit = "edge", .life = Between(341, 343)},
                         {.step = Seconds(2.4), .unit = "far", .life = Exactly(350)}},
        .steps = Seconds(2.5),
        .saveAt = Seconds(1.2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
