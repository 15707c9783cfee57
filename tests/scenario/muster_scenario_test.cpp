// The Muster Wagon calls the Footmen of its side aboard: as many as its hold has room for (four),
// the nearest first; a fifth, farther one and a Footman of another side stay where they are. The
// game is saved while the called Footmen walk up.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/cargo/ability_astd_call_aboard.h"

namespace tessera {
namespace {

using namespace scenario;

using MusterScenarioTest = testing::ScenarioTest;

constexpr const char* kRiding = "Acrg";

TEST_F(MusterScenarioTest, TheWagonCallsAsManyFootmenAsItHasRoomForTheNearestFirst) {
    const Scenario scenario{
        .name = "the muster wagon calls four of five footmen aboard",
        .units = {{.name = "wagon", .type = "kmst", .at = {0, 0}},
                  {.name = "first", .type = "kfot", .at = {150, 0}},
                  {.name = "second", .type = "kfot", .at = {0, 250}},
                  {.name = "third", .type = "kfot", .at = {-350, 0}},
                  {.name = "fourth", .type = "kfot", .at = {0, -450}},
                  {.name = "fifth", .type = "kfot", .at = {520, 0}},
                  {.name = "stranger", .type = "kfot", .owner = 1, .at = {0, 500}}},
        .commands = {{.step = Seconds(1), .select = {"wagon"}, .order = AbilityAstd::kOrderId}},
        .expectations = {{.step = Seconds(8), .unit = "first", .carries = {kRiding}},
                         {.step = Seconds(8), .unit = "second", .carries = {kRiding}},
                         {.step = Seconds(8), .unit = "third", .carries = {kRiding}},
                         {.step = Seconds(8), .unit = "fourth", .carries = {kRiding}},
                         {.step = Seconds(8), .unit = "fifth", .lacks = {kRiding}},
                         {.step = Seconds(8), .unit = "fifth", .position = Near(520, 0, 5)},
                         {.step = Seconds(8), .unit = "stranger", .lacks = {kRiding}}},
        .steps = Seconds(9),
        .saveAt = Seconds(1.5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
