// The Thornweaver's bramble feast in a game, cast from the command card: the unit she eats falls at
// once, her other abilities wait while she feeds, and she gains her life when the feeding has run
// its time, also through a save taken while she feeds.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/ability_aeat_eat_widget.h"
#include "sim/abilities/classes/areas/ability_aucs_travelling_wave.h"

namespace tessera {
namespace {

using namespace scenario;

using FeastChannelScenarioTest = testing::ScenarioTest;

// She starts at 200 of her life and eats a footman of her side: he falls at once, her shock wave
// ordered while she feeds is refused (no wave comes), and 2 seconds later she has 200 more life.
TEST_F(FeastChannelScenarioTest, TheFeastFellsItsUnitHoldsHerOtherAbilitiesAndFeedsHerAtItsEnd) {
    const Scenario scenario{
        .name = "the Thornweaver eats a footman of her side",
        .units = {{.name = "weaver", .type = "sthn", .at = {0, 0}, .life = 200},
                  {.name = "meal", .type = "kfot", .at = {100, 0}}},
        .commands =
            {{.step = Seconds(0.5), .select = {"weaver"}, .order = AbilityAeat::kOrderId, .target = "meal"},
             {.step = Seconds(1.5),
              .select = {"weaver"},
              .order = AbilityAOsh::kOrderId,
              .point = Point{600, 0}}},
        .expectations = {{.step = Seconds(0.4), .unit = "meal", .alive = true},
                         {.step = Seconds(1.2), .unit = "meal", .alive = false},
                         {.step = Seconds(1.2), .unit = "weaver", .life = Between(199, 210)},
                         {.step = Seconds(3.5), .unit = "weaver", .life = AtLeast(399)},
                         {.step = Seconds(3.5), .unit = "weaver", .live = LiveAgents{"MOsh", Exactly(0)}}},
        .steps = Seconds(4),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
