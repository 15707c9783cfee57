// The spider's venom in a game: its bites poison the footman it fights, one poison however often
// it bites, through a save taken while he is poisoned.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"

namespace tessera {
namespace {

using namespace scenario;

using PoisonScenarioTest = testing::ScenarioTest;

TEST_F(PoisonScenarioTest, TheSpidersBitesKeepOnePoisonOnTheFootman) {
    const Scenario scenario{
        .name = "a spider bites a footman",
        .units = {{.name = "spider", .type = "nspd", .at = {0, 0}},
                  {.name = "footman", .type = "kfot", .owner = 1, .at = {100, 0}}},
        .commands = {{.step = Seconds(1),
                      .select = {"spider"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "footman"}},
        .expectations = {{.step = Seconds(6),
                          .unit = "footman",
                          .carries = {"Bpoi"},
                          .live = LiveAgents{"Bpoi", Exactly(1)}}},
        .steps = Seconds(10),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
