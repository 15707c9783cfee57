// A blight spire of the hollow in a game blights the ground around it, a cell further every two
// seconds up to 512 from it, through a save taken while it grows.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/areas/ability_adis_dispel.h"

namespace tessera {
namespace {

using namespace scenario;

using BlightScenarioTest = testing::ScenarioTest;

TEST_F(BlightScenarioTest, ABlightSpireBlightsTheGroundAroundItAsItGrows) {
    const Scenario scenario{
        .name = "a blight spire spreads blight",
        .units = {{.name = "spire", .type = "hbls", .at = {0, 0}}},
        .expectations =
            {{.step = Seconds(0.5),
              .unit = "spire",
              .carries = {"Ablh"},
              .blighted = {{0, 0}},
              .unblighted = {{400, 0}, {0, -400}}},
             {.step = Seconds(7), .blighted = {{0, 0}, {400, 0}, {0, -400}}, .unblighted = {{900, 0}}},
             {.step = Seconds(12), .blighted = {{400, 0}, {-400, 0}}, .unblighted = {{900, 0}, {0, 900}}}},
        .steps = Seconds(12),
        .saveAt = Seconds(3),
    };
    Run(scenario);
}

// The Grave Lord's unbinding at a spire whose blight is grown (at 6 s) clears nothing there: the
// spire paints its disc again at once, through a save taken after the cast.
TEST_F(BlightScenarioTest, AnUnbindingAtAGrownSpireLeavesItsBlightInPlace) {
    const Scenario scenario{
        .name = "an unbinding at a grown blight spire",
        .units = {{.name = "lord", .type = "Hgrl", .at = {-500, 0}},
                  {.name = "spire", .type = "hbls", .owner = 1, .at = {0, 0}}},
        .commands =
            {{.step = Seconds(8), .select = {"lord"}, .order = AbilityAdis::kOrderId, .point = Point{0, 0}}},
        .expectations = {{.step = Seconds(7.9), .blighted = {{0, 0}, {300, 0}, {0, 300}}},
                         {.step = Seconds(9.5),
                          .blighted = {{0, 0}, {300, 0}, {0, 300}},
                          .unblighted = {{900, 0}}}},
        .steps = Seconds(10),
        .saveAt = Seconds(9),
    };
    Run(scenario);
}

// The map script of maps/demo_blighted_ford.tmap blights a field south of the fords and the four
// cells around a spot in the east as the map starts; the ground stays so through a save.
TEST_F(BlightScenarioTest, TheMapScriptBlightsAFieldAndASpotAsTheMapStarts) {
    const Scenario scenario{
        .name = "a map script blights the ground",
        .units = {{.name = "footman", .type = "kfot", .at = {0, -1500}}},
        .expectations = {{.step = Seconds(0.5),
                          .blighted = {{0, -2048}, {-200, -2250}, {200, -1850}, {1000, -1000}, {1100, -1100}},
                          .unblighted = {{0, -1650}, {0, -2450}, {400, -2048}, {1350, -1000}, {1000, -450}}},
                         {.step = Seconds(3),
                          .blighted = {{0, -2048}, {1000, -1000}},
                          .unblighted = {{1300, -1000}}}},
        .steps = Seconds(3),
        .saveAt = Seconds(1),
    };
    RunScenario(scenario, "maps\\demo_blighted_ford.tmap", folder_.path());
}

}  // namespace
}  // namespace tessera
