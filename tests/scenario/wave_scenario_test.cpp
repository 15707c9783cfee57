// The travelling waves in a game, cast from the command card: the wave strikes each foe it reaches
// once until its budget is spent, also through a save taken while it runs.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/areas/ability_aucs_travelling_wave.h"

namespace tessera {
namespace {

using namespace scenario;

using WaveScenarioTest = testing::ScenarioTest;

// The Thornweaver's shock wave towards a line of five footmen: the first four it reaches take 100
// each, which spends its 400, and the fifth is left whole; the wave is gone once it has run its way.
// (The first, walking up to fight the Thornweaver, soon takes her blows too.)
TEST_F(WaveScenarioTest, TheShockWaveStrikesTheFoesItReachesUntilItsBudgetIsSpent) {
    const Scenario scenario{
        .name = "the Thornweaver sends a shock wave down a line of footmen",
        .units = {{.name = "weaver", .type = "sthn", .at = {0, 0}},
                  {.name = "first", .type = "kfot", .owner = 1, .at = {450, 0}},
                  {.name = "second", .type = "kfot", .owner = 1, .at = {550, 0}},
                  {.name = "third", .type = "kfot", .owner = 1, .at = {650, 0}},
                  {.name = "fourth", .type = "kfot", .owner = 1, .at = {750, 0}},
                  {.name = "fifth", .type = "kfot", .owner = 1, .at = {850, 0}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"weaver"},
                      .order = AbilityAOsh::kOrderId,
                      .point = Point{600, 0}}},
        .expectations = {{.step = Seconds(0.4), .unit = "first", .life = Exactly(450)},
                         {.step = Seconds(0.9), .unit = "weaver", .live = LiveAgents{"MOsh", Exactly(1)}},
                         {.step = Seconds(1.1), .unit = "first", .life = Exactly(350)},
                         {.step = Seconds(1.6), .unit = "first", .lacks = {"BOsh"}},
                         {.step = Seconds(1.6), .unit = "second", .life = Exactly(350)},
                         {.step = Seconds(1.6), .unit = "third", .life = Exactly(350)},
                         {.step = Seconds(1.6), .unit = "fourth", .life = Exactly(350)},
                         {.step = Seconds(1.6), .unit = "fifth", .life = Exactly(450)},
                         {.step = Seconds(3), .unit = "weaver", .live = LiveAgents{"MOsh", Exactly(0)}}},
        .steps = Seconds(3),
        .saveAt = Seconds(0.9),
    };
    Run(scenario);
}

// The Bloodcaller's grave swarm cast on a footman beyond two others: it runs towards him, striking
// each of the three for 75 as it reaches them, and is gone once it has run its way.
TEST_F(WaveScenarioTest, TheGraveSwarmRunsAtItsTargetStrikingEachFoeOnItsWay) {
    const Scenario scenario{
        .name = "the Bloodcaller sends a grave swarm at a footman",
        .units = {{.name = "caller", .type = "hbcl", .at = {0, 0}},
                  {.name = "near", .type = "kfot", .owner = 1, .at = {400, 0}},
                  {.name = "middle", .type = "kfot", .owner = 1, .at = {500, -40}},
                  {.name = "target", .type = "kfot", .owner = 1, .at = {600, 0}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"caller"},
                      .order = AbilityAUcs::kOrderId,
                      .target = "target"}},
        .expectations = {{.step = Seconds(0.4), .unit = "target", .life = Exactly(450)},
                         {.step = Seconds(0.9), .unit = "caller", .live = LiveAgents{"MUcs", Exactly(1)}},
                         {.step = Seconds(1.0), .unit = "near", .life = Exactly(375)},
                         {.step = Seconds(1.0), .unit = "middle", .life = Exactly(375)},
                         {.step = Seconds(1.0), .unit = "target", .life = Exactly(375)},
                         {.step = Seconds(2.5), .unit = "caller", .live = LiveAgents{"MUcs", Exactly(0)}}},
        .steps = Seconds(2.5),
        .saveAt = Seconds(0.8),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
