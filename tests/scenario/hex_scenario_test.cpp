// The Ghast's hex in a game, cast through the session as its button sends it: the footman is a
// sheep for the hex's 8 seconds, through a save taken meanwhile, and a footman again after.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/transformation/ability_aply_transformation_spell.h"

namespace tessera {
namespace {

using namespace scenario;

using HexScenarioTest = testing::ScenarioTest;

TEST_F(HexScenarioTest, TheHexedFootmanIsASheepForItsTimeAndAFootmanAfter) {
    const Scenario scenario{
        .name = "the Ghast hexes a footman",
        .units = {{.name = "ghast", .type = "hgst", .at = {0, 0}},
                  {.name = "footman", .type = "kfot", .owner = 1, .at = {300, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"ghast"}, .order = AbilityAply::kOrderId, .target = "footman"}},
        .expectations = {{.step = Seconds(3), .unit = "footman", .carries = {"Bply"}, .type = "nshe"},
                         {.step = Seconds(8), .unit = "footman", .carries = {"Bply"}, .type = "nshe"},
                         {.step = Seconds(14), .unit = "footman", .lacks = {"Bply"}, .type = "kfot"}},
        .steps = Seconds(14),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

// An armed laborer hexed lays his arms down first: he is a sheep for the hex's time and a
// laborer after, not a militia again.
TEST_F(HexScenarioTest, AHexedMilitiaIsALaborerWhenTheHexEnds) {
    const Scenario scenario{
        .name = "the Ghast hexes a militia",
        .units = {{.name = "ghast", .type = "hgst", .at = {0, 0}},
                  {.name = "militia", .type = "kmil", .owner = 1, .at = {300, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"ghast"}, .order = AbilityAply::kOrderId, .target = "militia"}},
        .expectations =
            {{.step = Seconds(0.9), .unit = "militia", .carries = {"Bmil"}, .type = "kmil"},
             {.step = Seconds(3), .unit = "militia", .carries = {"Bply"}, .lacks = {"Bmil"}, .type = "nshe"},
             {.step = Seconds(14), .unit = "militia", .lacks = {"Bply", "Bmil"}, .type = "kwkr"}},
        .steps = Seconds(14),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

// A summoned skeleton is no sheep: the hex kills it.
TEST_F(HexScenarioTest, AHexedSkeletonDies) {
    const Scenario scenario{
        .name = "the Ghast hexes a skeleton",
        .units = {{.name = "ghast", .type = "hgst", .at = {0, 0}},
                  {.name = "skeleton", .type = "nske", .owner = 1, .at = {300, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"ghast"}, .order = AbilityAply::kOrderId, .target = "skeleton"}},
        .expectations = {{.step = Seconds(0.9), .unit = "skeleton", .alive = true},
                         {.step = Seconds(4), .unit = "skeleton", .alive = false, .lacks = {"Bply"}}},
        .steps = Seconds(4),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
