// A brood left at death, in a game: warriors cut the spider mother down and three spiders of her
// side stand where she fell, each under its timed life, through a save taken while they stand,
// until their thirty seconds are over.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"

namespace tessera {
namespace {

using namespace scenario;

using BroodScenarioTest = testing::ScenarioTest;

TEST_F(BroodScenarioTest, TheSpiderMotherLeavesThreeTimedSpidersWhenSheDies) {
    const Scenario scenario{
        .name = "warriors fell the spider mother",
        .units = {{.name = "warrior", .type = "kwar", .at = {-100, 0}},
                  {.name = "second warrior", .type = "kwar", .at = {100, 0}},
                  {.name = "mother", .type = "nspm", .owner = 1, .at = {0, 0}, .life = 1}},
        .made = {{.name = "spider", .type = "nspd", .owner = 1}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"warrior", "second warrior"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "mother"}},
        .expectations =
            {{.step = Seconds(5), .unit = "mother", .alive = false},
             {.step = Seconds(5), .live = LiveAgents{"BFig", Exactly(3)}},
             {.step = Seconds(5), .unit = "spider", .alive = true, .carries = {"BFig"}, .owner = 1},
             {.step = Seconds(40), .live = LiveAgents{"BFig", Exactly(0)}}},
        .steps = Seconds(41),
        .saveAt = Seconds(6),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
