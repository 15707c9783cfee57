// Summons that live for a time, cast from their buttons' orders at a point of the ground as the
// aiming cursor sends them: the Smith's golem (30 seconds), the Dryad's three crawlers (20 seconds
// each) and the Feeding Ghast's bonewalker (20 seconds). Each stands under its summon buff while
// its time lasts and dies when it runs out, also in a game loaded from a save taken while they all
// live; a second game and a second process fed the same commands play the same game, the ring
// draws of the crawlers' places with them.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/summons/ability_anin_summon_with_impact.h"
#include "sim/abilities/classes/summons/ability_anrc_channelled_summoning.h"

namespace tessera {
namespace {

using namespace scenario;

using SummonLivesScenarioTest = testing::ScenarioTest;

// The three casters stand far apart and nobody of another side is about, so that only their
// time ends the summons.
Scenario SummonsThatLiveTheirTime() {
    Scenario scenario{
        .name = "a golem, three crawlers and a bonewalker live out their time",
        .units = {{.name = "smith", .type = "Fsmt", .at = {-1200, -800}},
                  {.name = "dryad", .type = "sdry", .at = {1200, -800}},
                  {.name = "ghast", .type = "hgsf", .at = {0, 900}}},
        .made = {{.name = "golem", .type = "fgol"},
                 {.name = "first crawler", .type = "fcrw"},
                 {.name = "second crawler", .type = "fcrw"},
                 {.name = "third crawler", .type = "fcrw"},
                 {.name = "bonewalker", .type = "hbon"}},
        .commands = {{.step = Seconds(1),
                      .select = {"smith"},
                      .order = AbilityANin::kOrderId,
                      .point = Point{-1000, -800}},
                     {.step = Seconds(1),
                      .select = {"dryad"},
                      .order = AbilityANrc::kOrderId,
                      .point = Point{1000, -800}},
                     {.step = Seconds(1),
                      .select = {"ghast"},
                      .order = AbilityAUin::kOrderId,
                      .point = Point{200, 900}}},
        .steps = Seconds(34),
        .saveAt = Seconds(12),
    };
    // The dryad channels while her crawlers come out, one a second, and the spawner goes with
    // the last of them.
    scenario.expectations = {
        {.step = Seconds(2.5), .unit = "dryad", .order = AbilityANrc::kOrderId},
        {.step = Seconds(6),
         .unit = "dryad",
         .order = order_ids::kNone,
         .live = LiveAgents{"XErc", Exactly(0)}},
    };
    const char* const summons[] = {"golem", "first crawler", "second crawler", "third crawler", "bonewalker"};
    for (const char* const summon : summons)
        scenario.expectations.push_back(
            {.step = Seconds(6), .unit = summon, .alive = true, .carries = {"BNin"}, .owner = 0});
    // Made a second or more after the start, each stands until its time is over and is dead a
    // few seconds after.
    for (const char* const summon : {"first crawler", "second crawler", "third crawler", "bonewalker"}) {
        scenario.expectations.push_back({.step = Seconds(20.5), .unit = summon, .alive = true});
        scenario.expectations.push_back({.step = Seconds(26), .unit = summon, .alive = false});
    }
    scenario.expectations.push_back({.step = Seconds(30.5), .unit = "golem", .alive = true});
    scenario.expectations.push_back({.step = Seconds(33.5), .unit = "golem", .alive = false});
    return scenario;
}

TEST_F(SummonLivesScenarioTest, EverySummonDiesWhenItsTimeRunsOutAlsoAfterALoad) {
    Run(SummonsThatLiveTheirTime());
}

TEST_F(SummonLivesScenarioTest, TheSameSummonsComeAndGoInASecondGameAndASecondProcess) {
    Scenario scenario = SummonsThatLiveTheirTime();
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "SummonLivesScenarioTest.TheSameSummons*",
                                       "TESSERA_SUMMON_LIVES_DIGEST");
}

}  // namespace
}  // namespace tessera
