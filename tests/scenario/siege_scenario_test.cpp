// The siege engine told to attack the ground among bonewalkers in a game, through a save taken
// before its boulder lands: the one where it lands takes the whole hit, one in the medium band half
// of it, one in the small band a quarter, and one beyond the bands nothing.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"

namespace tessera {
namespace {

using namespace scenario;

using SiegeScenarioTest = testing::ScenarioTest;

// The bands reach 40, 90 and 150 from where it lands, each bonewalker's own radius counted. Its hit
// is 31 to 36 (here 34), which the bonewalkers' armor takes down to 0.893 of it: 30.36 lost in the
// full band, half of that in the medium band, a quarter in the small band.
TEST_F(SiegeScenarioTest, ABoulderHurtsTheBonewalkersAroundWhereItLandsByTheWeaponsBands) {
    const Scenario scenario{
        .name = "a siege engine lobs a boulder among bonewalkers",
        .units = {{.name = "engine", .type = "ksge", .at = {0, 0}},
                  {.name = "centre", .type = "hbon", .owner = 1, .at = {600, 0}},
                  {.name = "medium", .type = "hbon", .owner = 1, .at = {600, 70}},
                  {.name = "small", .type = "hbon", .owner = 1, .at = {600, -120}},
                  {.name = "beyond", .type = "hbon", .owner = 1, .at = {600, 300}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"engine"},
                      .order = AttackAbility::kOrderAttackPoint,
                      .point = Point{600, 0}}},
        .expectations = {{.step = Seconds(1.2), .unit = "centre", .life = Exactly(350)},
                         {.step = Seconds(3.0), .unit = "centre", .life = Between(319.6, 319.7)},
                         {.step = Seconds(3.0), .unit = "medium", .life = Between(334.8, 334.85)},
                         {.step = Seconds(3.0), .unit = "small", .life = Between(342.38, 342.43)},
                         {.step = Seconds(3.0), .unit = "beyond", .life = Exactly(350)}},
        .steps = Seconds(3.2),
        .saveAt = Seconds(1.2),
    };
    Run(scenario);
}

// Told to attack a bonewalker, the boulder follows it and hands it off: it takes the whole hit
// once, the one beside it half, alike through a save taken while the boulder flies.
TEST_F(SiegeScenarioTest, ABoulderAtABonewalkerStrikesItWhollyOnceAndTheOneBesideItByItsBand) {
    const Scenario scenario{
        .name = "a siege engine lobs a boulder at a bonewalker",
        .units = {{.name = "engine", .type = "ksge", .at = {0, 0}},
                  {.name = "centre", .type = "hbon", .owner = 1, .at = {600, 0}},
                  {.name = "medium", .type = "hbon", .owner = 1, .at = {600, 70}}},
        .commands = {{.step = Seconds(0.1),
                      .select = {"engine"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "centre"}},
        .expectations = {{.step = Seconds(1.2), .unit = "centre", .life = Exactly(350)},
                         {.step = Seconds(3.0), .unit = "centre", .life = Between(319.6, 319.7)},
                         {.step = Seconds(3.0), .unit = "medium", .life = Between(334.8, 334.85)}},
        .steps = Seconds(3.2),
        .saveAt = Seconds(1.2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
