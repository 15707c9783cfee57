// Pilots in a game: the local player orders a pilot onto a golem shell of his, as a click on the
// shell with the climb's aiming cursor sends it; the pilot walks over and climbs in, and the shell
// is a golem from then on, through a save taken while the pilot walks.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/markers/ability_atpi_pilots.h"

namespace tessera {
namespace {

using namespace scenario;

using MarkersScenarioTest = testing::ScenarioTest;

TEST_F(MarkersScenarioTest, APilotClimbsIntoAShellWhichBecomesAGolem) {
    const Scenario scenario{
        .name = "a pilot climbs into a golem shell",
        .units = {{.name = "shell", .type = "fshl", .at = {0, 0}},
                  {.name = "pilot", .type = "fpil", .at = {500, 0}}},
        .commands =
            {{.step = Seconds(0.5), .select = {"pilot"}, .order = AbilityAtpi::kOrderId, .target = "shell"}},
        .expectations = {{.step = Seconds(1), .unit = "shell", .type = "fshl"},
                         {.step = Seconds(1), .unit = "pilot", .alive = true},
                         {.step = Seconds(9), .unit = "shell", .lacks = {"Ashl", "Acpl"}, .type = "fgol"},
                         {.step = Seconds(9), .unit = "pilot", .alive = false}},
        .steps = Seconds(10),
        .saveAt = Seconds(1.5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
