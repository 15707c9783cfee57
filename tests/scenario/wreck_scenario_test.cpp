// The Supply Wagon is wrecked with two footmen aboard, through a save taken while they ride: they
// come down around the wreck dazed by its "Achd", and win their legs back once the daze is over.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"

namespace tessera {
namespace {

using namespace scenario;

using WreckScenarioTest = testing::ScenarioTest;

constexpr const char* kRiding = "Acrg";
constexpr const char* kDazed = "Bchd";

// The footmen board at once; a golem of their side sent from far away breaks the wagon (15 life
// left) with its first blow (within 7 seconds), and the footmen stand dazed beside it for 4
// seconds.
TEST_F(WreckScenarioTest, TheFootmenThrownFromTheWreckedWagonStandDazedBesideItForAWhile) {
    const Scenario scenario{
        .name = "the wagon is wrecked with two footmen aboard",
        .units = {{.name = "wagon", .type = "kwgn", .at = {0, 0}, .life = 15},
                  {.name = "first", .type = "kfot", .at = {-150, 0}},
                  {.name = "second", .type = "kfot", .at = {-150, 80}},
                  {.name = "golem", .type = "fgol", .at = {900, 0}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"first", "second"},
                      .order = AbilityAloa::kDefaultTargetOrder,
                      .target = "wagon"},
                     {.step = Seconds(3),
                      .select = {"golem"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "wagon"}},
        .expectations = {{.step = Seconds(3), .unit = "first", .carries = {kRiding}},
                         {.step = Seconds(3), .unit = "second", .carries = {kRiding}},
                         {.step = Seconds(6.5), .unit = "wagon", .alive = true},
                         {.step = Seconds(7.5), .unit = "wagon", .alive = false},
                         {.step = Seconds(7.5),
                          .unit = "first",
                          .alive = true,
                          .position = Near(0, 0, 200),
                          .carries = {kDazed},
                          .lacks = {kRiding}},
                         {.step = Seconds(7.5),
                          .unit = "second",
                          .alive = true,
                          .position = Near(0, 0, 200),
                          .carries = {kDazed},
                          .lacks = {kRiding}},
                         {.step = Seconds(10), .unit = "first", .carries = {kDazed}},
                         {.step = Seconds(11.5), .unit = "first", .lacks = {kDazed}},
                         {.step = Seconds(11.5), .unit = "second", .lacks = {kDazed}}},
        .steps = Seconds(12),
        .saveAt = Seconds(4),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
