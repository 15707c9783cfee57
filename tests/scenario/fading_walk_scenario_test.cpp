// The Bandit's shadow stride in a game: he runs faster than a bandit beside him while the stride
// lasts, also through a save taken while he strides, and the stride goes after its 10 seconds.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"

namespace tessera {
namespace {

using namespace scenario;

using FadingWalkScenarioTest = testing::ScenarioTest;

constexpr OrderId kStrideOrder = 0xD00A1;
constexpr OrderId kMove = move_plan::kMove;

TEST_F(FadingWalkScenarioTest, TheStridingBanditOutrunsHisFellowUntilTheStrideEnds) {
    const Scenario scenario{
        .name = "a bandit strides beside another",
        .units = {{.name = "strider", .type = "nbnd", .at = {0, -900}},
                  {.name = "fellow", .type = "nbnd", .at = {300, -900}}},
        .commands = {{.step = Seconds(0.3), .select = {"strider"}, .order = kStrideOrder},
                     {.step = Seconds(0.6), .select = {"strider"}, .order = kMove, .point = Point{0, 1500}},
                     {.step = Seconds(0.6), .select = {"fellow"}, .order = kMove, .point = Point{300, 1500}}},
        .expectations = {{.step = Seconds(0.2), .unit = "strider", .lacks = {"BOwk"}},
                         {.step = Seconds(1.5), .unit = "strider", .carries = {"BOwk"}},
                         {.step = Seconds(4.6), .unit = "strider", .position = Near(0, 720, 120)},
                         {.step = Seconds(4.6), .unit = "fellow", .position = Near(300, 180, 120)},
                         {.step = Seconds(12), .unit = "strider", .lacks = {"BOwk"}}},
        .steps = Seconds(12),
        .saveAt = Seconds(1.5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
