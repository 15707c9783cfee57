// The Corpse Cart in a game: a footman strikes down two weak foes, and the cart, sent by its Get
// Corpse button at one body, lifts it into its hold (the only hold that takes the dead), where
// it goes through the last stage of its decay and is gone; the other body lies where it fell.
// The save falls after the cast is sent.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/cargo/ability_amel_take_aboard.h"

namespace tessera {
namespace {

using namespace scenario;

using CorpseCartScenarioTest = testing::ScenarioTest;

constexpr const char* kRiding = "Acrg";

TEST_F(CorpseCartScenarioTest, TheCartLiftsABodyIntoItsHoldWhereItRotsAway) {
    const Scenario scenario{
        .name = "the corpse cart takes a fallen footman aboard",
        .units = {{.name = "cart", .type = "hcrt", .at = {-200, 0}},
                  {.name = "slayer", .type = "kfot", .at = {0, 0}},
                  {.name = "taken", .type = "kfot", .owner = 1, .at = {100, 0}, .life = 1},
                  {.name = "left", .type = "kfot", .owner = 1, .at = {100, 80}, .life = 1}},
        .commands =
            {{.step = Seconds(6), .select = {"cart"}, .order = AbilityAmel::kCastOrderId, .target = "taken"}},
        .expectations = {{.step = Seconds(5.5), .unit = "taken", .alive = false, .present = true},
                         {.step = Seconds(5.5), .unit = "left", .alive = false, .present = true},
                         {.step = Seconds(6.2), .unit = "cart", .order = AbilityAmel::kCastOrderId},
                         {.step = Seconds(9), .unit = "taken", .present = true, .carries = {kRiding}},
                         {.step = Seconds(9), .unit = "left", .present = true, .lacks = {kRiding}},
                         {.step = Seconds(70), .unit = "taken", .present = false}},
        .steps = Seconds(71),
        .saveAt = Seconds(7),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
