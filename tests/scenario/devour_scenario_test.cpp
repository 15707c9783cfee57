// The Wolf's devour in a game: the footman it swallows rides inside it, is digested each second
// while his player detects the Wolf, and dies inside, which takes the Wolf's sight mark away; the
// game is saved while the footman is being digested.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

namespace tessera {
namespace {

using namespace scenario;

using DevourScenarioTest = testing::ScenarioTest;

constexpr OrderId kDevourOrder = 0xD0088;

TEST_F(DevourScenarioTest, TheSwallowedFootmanIsDigestedInsideTheWolfUntilHeDies) {
    const Scenario scenario{
        .name = "the Wolf devours a footman",
        .units = {{.name = "wolf", .type = "nwlf", .at = {0, 0}},
                  {.name = "prey", .type = "kfot", .owner = 1, .at = {100, 0}, .life = 45}},
        .commands = {{.step = Seconds(0.3), .select = {"wolf"}, .order = kDevourOrder, .target = "prey"}},
        .expectations = {{.step = Seconds(0.2), .unit = "prey", .lacks = {"Bdig"}},
                         {.step = Seconds(1.5),
                          .unit = "prey",
                          .alive = true,
                          .life = Between(20, 36),
                          .carries = {"Bdig"}},
                         {.step = Seconds(1.5), .unit = "wolf", .carries = {"Bdvv"}, .detectedFor = {1}},
                         {.step = Seconds(8), .unit = "prey", .alive = false},
                         {.step = Seconds(8), .unit = "wolf", .alive = true, .lacks = {"Bdvv"}}},
        .steps = Seconds(8),
        .saveAt = Seconds(1.5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
