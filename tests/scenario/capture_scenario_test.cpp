// The binding jar in a game, used from the Warden's item slot: the footman it takes rides hidden
// inside him and comes out where he falls, also through a save taken while it is held.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/items/item_use.h"

namespace tessera {
namespace {

using namespace scenario;

using CaptureScenarioTest = testing::ScenarioTest;

// The Warden, near the end of his life, takes a footman into the jar; the two footmen beside him
// strike him down, and the one he held stands where he fell.
TEST_F(CaptureScenarioTest, TheJarsCaptiveRidesInsideItsCarrierAndComesOutWhereHeFalls) {
    const Scenario scenario{
        .name = "the Warden jars a footman and falls",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {"ijar"}, .life = 60},
                  {.name = "captive", .type = "kfot", .owner = 1, .at = {400, 0}},
                  {.name = "first", .type = "kfot", .owner = 1, .at = {-120, 60}},
                  {.name = "second", .type = "kfot", .owner = 1, .at = {-120, -60}}},
        .commands =
            {{.step = Seconds(0.3), .select = {"warden"}, .order = kItemUseFirstOrder, .target = "captive"}},
        .expectations = {{.step = Seconds(0.2), .unit = "captive", .lacks = {"Asou"}},
                         {.step = Seconds(1.5), .unit = "captive", .carries = {"Asou"}},
                         {.step = Seconds(1.5), .unit = "warden", .alive = true, .carries = {"BIsv"}},
                         {.step = Seconds(12), .unit = "warden", .alive = false},
                         {.step = Seconds(12),
                          .unit = "captive",
                          .alive = true,
                          .position = Near(0, 0, 150),
                          .lacks = {"Asou"}}},
        .steps = Seconds(12),
        .saveAt = Seconds(1.5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
