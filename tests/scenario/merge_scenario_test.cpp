// Merges in a game: a Twin Archer at 50 of 100 ordered onto a Twin Hunter at 100 of 100 becomes
// one Twinned Light at three quarters of its 400, and a Twin Hunter right-clicked onto a Twin
// Archer becomes one at its whole life; both pairs leave the game. A game loaded from
// a save taken while they walk together ends the same, and so do a second game and a second
// process fed the same commands.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/merge/ability_acou_merge.h"

namespace tessera {
namespace {

using namespace scenario;

using MergeScenarioTest = testing::ScenarioTest;

Scenario TwoPairsMerge() {
    Scenario scenario{
        .name = "two archers with two hunters merge",
        .units = {{.name = "first archer", .type = "earc", .at = {-1200, -800}, .life = Real{50}},
                  {.name = "first hunter", .type = "ehip", .at = {-900, -800}},
                  {.name = "second archer", .type = "earc", .at = {1200, -800}},
                  {.name = "second hunter", .type = "ehip", .at = {900, -800}}},
        .made = {{.name = "first light", .type = "ehpr"}, {.name = "second light", .type = "ehpr"}},
        .commands = {{.step = Seconds(1),
                      .select = {"first archer"},
                      .order = AbilityAcoa::kOrderId,
                      .target = "first hunter"},
                     {.step = Seconds(6),
                      .select = {"second hunter"},
                      .order = AbilityAcou::kSmartOrder,
                      .target = "second archer"}},
        .steps = Seconds(12),
        .saveAt = Seconds(1.5),
    };
    scenario.expectations = {
        {.step = Seconds(5), .unit = "first archer", .present = false},
        {.step = Seconds(5), .unit = "first hunter", .present = false},
        {.step = Seconds(5), .unit = "first light", .alive = true, .life = Exactly(300), .owner = 0},
        {.step = Seconds(5), .unit = "second archer", .alive = true},
        {.step = Seconds(11), .unit = "second archer", .present = false},
        {.step = Seconds(11), .unit = "second hunter", .present = false},
        {.step = Seconds(11), .unit = "second light", .alive = true, .life = Exactly(400), .owner = 0},
    };
    return scenario;
}

TEST_F(MergeScenarioTest, EachPairBecomesOneAtItsShareOfLifeAlsoAfterALoad) {
    Run(TwoPairsMerge());
}

TEST_F(MergeScenarioTest, ThePairsMergeAlikeInASecondGameAndASecondProcess) {
    Scenario scenario = TwoPairsMerge();
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "MergeScenarioTest.ThePairsMergeAlike*",
                                       "TESSERA_MERGE_DIGEST");
}

}  // namespace
}  // namespace tessera
