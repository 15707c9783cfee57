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

// The relics' units above the hex's level are no sheep: the Husk, level 1 against the Ghast's
// limit of 0, is refused and stays as it is.
TEST_F(HexScenarioTest, TheHexRefusesAUnitOfTheRelicsAboveItsLevel) {
    const Scenario scenario{
        .name = "the Ghast tries to hex a husk",
        .units = {{.name = "ghast", .type = "hgst", .at = {0, 0}},
                  {.name = "husk", .type = "ugho", .owner = 1, .at = {300, 0}}},
        .commands =
            {{.step = Seconds(1), .select = {"ghast"}, .order = AbilityAply::kOrderId, .target = "husk"}},
        .expectations =
            {{.step = Seconds(4), .unit = "husk", .alive = true, .lacks = {"Bply"}, .type = "ugho"}},
        .steps = Seconds(4),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// A sheep holds nobody: the Wolf, given to the other side with a footman in its belly and hexed
// there, lets him out, whole and free, and is a wolf with an empty belly after.
TEST_F(HexScenarioTest, AHexedDevourerLetsTheUnitItSwallowedOut) {
    const Scenario scenario{
        .name = "the Ghast hexes a Wolf that swallowed a footman",
        .units = {{.name = "ghast", .type = "hgst", .at = {0, -300}},
                  {.name = "wolf", .type = "nwlf", .at = {0, 0}},
                  {.name = "prey", .type = "kfot", .owner = 1, .at = {100, 0}}},
        .commands =
            {{.step = Seconds(0.3), .select = {"wolf"}, .order = 0xD0088, .target = "prey"},
             {.step = Seconds(2), .select = {"ghast"}, .order = AbilityAply::kOrderId, .target = "wolf"}},
        .handovers = {{.step = Seconds(1.6), .unit = "wolf", .owner = 2}},
        .expectations = {{.step = Seconds(1.5), .unit = "prey", .carries = {"Bdig"}},
                         {.step = Seconds(4), .unit = "wolf", .carries = {"Bply"}, .lacks = {"Bdvv"}},
                         {.step = Seconds(4),
                          .unit = "prey",
                          .alive = true,
                          .position = Near(0, 0, 250),
                          .lacks = {"Bdig"}},
                         {.step = Seconds(14), .unit = "wolf", .lacks = {"Bply"}, .type = "nwlf"},
                         {.step = Seconds(14), .unit = "prey", .alive = true, .lacks = {"Bdig"}}},
        .steps = Seconds(14),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
