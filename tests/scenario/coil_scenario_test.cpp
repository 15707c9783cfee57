// The Bloodcaller's grave coil in a game, cast from the command card: it heals an undead unit of her
// side and strikes a living enemy where it lands, also through a save taken while one flies.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/areas/ability_ahhb_heal_or_harm.h"

namespace tessera {
namespace {

using namespace scenario;

using CoilScenarioTest = testing::ScenarioTest;

// The first coil heals a wounded skeleton warrior of hers by 200; the second, after the cooldown,
// strikes a footman for 100 once it has flown to him.
TEST_F(CoilScenarioTest, TheCoilHealsAnUndeadUnitOfHerSideAndStrikesALivingFoe) {
    const Scenario scenario{
        .name = "the Bloodcaller coils a skeleton of hers, then a footman",
        .units = {{.name = "caller", .type = "hbcl", .at = {0, 0}},
                  {.name = "skeleton", .type = "uske", .at = {-300, 0}, .life = 50},
                  {.name = "foe", .type = "kfot", .owner = 1, .at = {650, 0}}},
        .commands =
            {{.step = Seconds(0.5),
              .select = {"caller"},
              .order = AbilityAUdc::kOrderId,
              .target = "skeleton"},
             {.step = Seconds(7.5), .select = {"caller"}, .order = AbilityAUdc::kOrderId, .target = "foe"}},
        .expectations = {{.step = Seconds(0.4), .unit = "skeleton", .life = Exactly(50)},
                         {.step = Seconds(3), .unit = "skeleton", .life = AtLeast(249)},
                         {.step = Seconds(7.4), .unit = "foe", .life = Exactly(450)},
                         {.step = Seconds(7.9), .unit = "caller", .live = LiveAgents{"MUdc", Exactly(1)}},
                         {.step = Seconds(9.5), .unit = "foe", .life = Exactly(350)}},
        .steps = Seconds(10),
        .saveAt = Seconds(7.9),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
