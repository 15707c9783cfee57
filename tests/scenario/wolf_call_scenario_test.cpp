// The Howler's wolf call, in a game: two wolves come to his side under their timed life; a second
// call sends the first two off before two more come, and those leave the game when their twenty
// seconds are over. The game is saved while the second pair stands.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/ability_aosf_summon_timed_units.h"

namespace tessera {
namespace {

using namespace scenario;

using WolfCallScenarioTest = testing::ScenarioTest;

TEST_F(WolfCallScenarioTest, ASecondCallSendsTheFirstWolvesOffAndTheLastLeaveWithTheirTime) {
    const Scenario scenario{
        .name = "the howler calls his wolves twice",
        .units = {{.name = "howler", .type = "nhow", .at = {0, 0}}},
        .made = {{.name = "first wolf", .type = "nwlf"}},
        .commands = {{.step = Seconds(0.5), .select = {"howler"}, .order = AbilityAOsf::kAnswers[0]},
                     {.step = Seconds(10), .select = {"howler"}, .order = AbilityAOsf::kAnswers[0]}},
        .expectations =
            {{.step = Seconds(0.4), .live = LiveAgents{"BOsf", Exactly(0)}},
             {.step = Seconds(2), .live = LiveAgents{"BOsf", Exactly(2)}},
             {.step = Seconds(2), .unit = "first wolf", .alive = true, .carries = {"BOsf"}, .owner = 0},
             {.step = Seconds(2), .unit = "howler", .mana = Exactly(150)},
             {.step = Seconds(11), .unit = "first wolf", .alive = false},
             {.step = Seconds(11), .live = LiveAgents{"BOsf", Exactly(2)}},
             {.step = Seconds(32), .live = LiveAgents{"BOsf", Exactly(0)}}},
        .steps = Seconds(32),
        .saveAt = Seconds(12),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
