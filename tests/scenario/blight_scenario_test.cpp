// A blight spire of the hollow in a game blights the ground around it, a cell further every two
// seconds up to 512 from it, through a save taken while it grows.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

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

}  // namespace
}  // namespace tessera
