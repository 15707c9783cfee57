// Two more changes of form in a game, each by its button's order and back by the same button:
// the bandit rider gets off his horse and on again, and the grave warden stills into stone, where
// he mends his life at the form's rate until he wakes. Each goes through a save taken while the
// new form holds.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/forms/ability_arav_astn_morph_variants.h"

namespace tessera {
namespace {

using namespace scenario;

using MoreFormsScenarioTest = testing::ScenarioTest;

TEST_F(MoreFormsScenarioTest, TheBanditRiderGetsOffHisHorseAndOnAgain) {
    const Scenario scenario{
        .name = "the bandit rider dismounts and mounts",
        .units = {{.name = "rider", .type = "nbrd", .at = {0, 0}}},
        .commands = {{.step = Seconds(1), .select = {"rider"}, .order = AbilityArav::kAnswers[0]},
                     {.step = Seconds(5), .select = {"rider"}, .order = AbilityArav::kAnswers[1]}},
        .expectations = {{.step = Seconds(4), .unit = "rider", .alive = true, .type = "nbrf"},
                         {.step = Seconds(8), .unit = "rider", .alive = true, .type = "nbrd"}},
        .steps = Seconds(9),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

// Hurt, the warden stills: 15 life a second come on top of what he mends anyway, through the
// save, and stop when he wakes.
TEST_F(MoreFormsScenarioTest, TheStilledGraveWardenMendsAtTheFormsRateUntilHeWakes) {
    const Scenario scenario{
        .name = "the grave warden stills and wakes",
        .units = {{.name = "warden", .type = "hgwd", .at = {0, 0}, .life = 50}},
        .commands = {{.step = Seconds(1), .select = {"warden"}, .order = AbilityAstn::kAnswers[0]},
                     {.step = Seconds(8), .select = {"warden"}, .order = AbilityAstn::kAnswers[1]}},
        .expectations = {{.step = Seconds(1), .unit = "warden", .lifeRate = AtMost(5)},
                         {.step = Seconds(4), .unit = "warden", .lifeRate = AtLeast(15), .type = "hgws"},
                         {.step = Seconds(7), .unit = "warden", .life = AtLeast(120)},
                         {.step = Seconds(11), .unit = "warden", .lifeRate = AtMost(5), .type = "hgwd"}},
        .steps = Seconds(12),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
