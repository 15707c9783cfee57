// The Envoy sways a Squire of another side to his own, whose altar the Squire's promise asks for:
// the Squire comes over and becomes a Footman; the promise of a Squire whose side has no altar
// keeps waiting. The game is saved while both promises wait.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/owner/ability_aico_take_unit.h"

namespace tessera {
namespace {

using namespace scenario;

using PromiseAndSwayScenarioTest = testing::ScenarioTest;

TEST_F(PromiseAndSwayScenarioTest, ASwayedSquireComesOverAndKeepsHisPromiseAtHisNewSidesAltar) {
    const Scenario scenario{
        .name = "the envoy sways a squire to the side with an altar",
        .units = {{.name = "envoy", .type = "kenv", .at = {0, 0}},
                  {.name = "altar", .type = "kalt", .at = {-700, -700}},
                  {.name = "squire", .type = "ksqr", .owner = 1, .at = {0, 400}},
                  {.name = "other", .type = "ksqr", .owner = 1, .at = {600, 600}}},
        .commands =
            {{.step = Seconds(2), .select = {"envoy"}, .order = AbilityAIco::kOrderId, .target = "squire"}},
        .expectations = {{.step = Seconds(1.5), .unit = "squire", .owner = 1, .type = "ksqr"},
                         {.step = Seconds(1.5), .unit = "squire", .carries = {"Aprm"}},
                         {.step = Seconds(5), .unit = "squire", .owner = 0, .type = "kfot"},
                         {.step = Seconds(5), .unit = "squire", .lacks = {"Aprm"}},
                         {.step = Seconds(5), .unit = "other", .owner = 1, .type = "ksqr"},
                         {.step = Seconds(5), .unit = "other", .carries = {"Aprm"}}},
        .steps = Seconds(6),
        .saveAt = Seconds(1),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
