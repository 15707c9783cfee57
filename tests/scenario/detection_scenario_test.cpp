// A hidden structure in a game: a siege engine sent at it through the session hits it only while
// a dryad of its player stands near enough to detect it; without her the attack is refused.

#include <gtest/gtest.h>

#include <vector>

#include "scenario_fixture.h"

#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/detection/ability_andt_point_reveal.h"
#include "sim/abilities/classes/detection/ability_ansp_map_reveal.h"

namespace tessera {
namespace {

using namespace scenario;

using DetectionScenarioTest = testing::ScenarioTest;

// The scenario with or without the dryad: the cottage of player 1 is faded out of sight by its
// buff from the start, and the engine is told to attack it a second in.
Scenario HiddenCottage(const bool withDryad, const Range cottageLife) {
    std::vector<UnitRow> units = {{.name = "engine", .type = "ksge", .at = {0, 0}},
                                  {.name = "cottage",
                                   .type = "kcot",
                                   .owner = 1,
                                   .at = {700, 0},
                                   .classes = {"Binv"},
                                   .classBuffSeconds = 60}};
    if (withDryad) units.push_back({.name = "dryad", .type = "sdry", .at = {100, 200}});
    return Scenario{
        .name = withDryad ? "a siege engine hits a hidden cottage its dryad sees"
                          : "a siege engine cannot attack a hidden cottage nobody sees",
        .units = units,
        .commands = {{.step = Seconds(1),
                      .select = {"engine"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "cottage"}},
        .expectations =
            {{.step = Seconds(0.9), .unit = "cottage", .life = AtLeast(1199), .carries = {"Binv"}},
             {.step = Seconds(9), .unit = "cottage", .life = cottageLife, .carries = {"Binv"}}},
        .steps = Seconds(10),
        .saveAt = Seconds(4),
    };
}

TEST_F(DetectionScenarioTest, ADryadsKeenSightLetsHerSideAttackAHiddenStructure) {
    Run(HiddenCottage(true, AtMost(1190)));
}

TEST_F(DetectionScenarioTest, WithoutADetectorTheHiddenStructureStaysUnhurt) {
    Run(HiddenCottage(false, AtLeast(1199)));
}

// The engine stands within sight of the cottage as it fades: once faded it is not detected for the
// engine's player, and no ghost of it is left for him in its place (he sees the ground it stands on),
// through a save.
TEST_F(DetectionScenarioTest, AFadedStructureInSightLeavesNoGhostForAnEnemyWithoutDetection) {
    Scenario scenario{
        .name = "a cottage fades in sight of an enemy siege engine",
        .units = {{.name = "engine", .type = "ksge", .at = {0, 0}},
                  {.name = "cottage",
                   .type = "kcot",
                   .owner = 1,
                   .at = {500, 0},
                   .classes = {"Binv"},
                   .classBuffSeconds = 60}},
        .steps = Seconds(12),
        .saveAt = Seconds(5),
    };
    for (const double at : {4.0, 8.0, 12.0}) {
        scenario.expectations.push_back({.step = Seconds(at), .unit = "cottage", .undetectedFor = {0}});
        scenario.expectations.push_back({.step = Seconds(at), .live = LiveAgents{"+wgh", Exactly(0)}});
    }
    Run(scenario);
}

// The warden's player buys the Exchange's clear sight: the hidden cottage is detected for him, and
// for nobody else, so his siege engine can strike it, through a save. On the computer field the
// east seat plays too: the price is taken once, 50 gold for that one other player.
TEST_F(DetectionScenarioTest, TheBoughtClearSightLetsTheBuyersEngineStrikeAHiddenStructure) {
    constexpr std::int32_t kNeutral = 15;
    const Scenario scenario{
        .name = "the warden's player buys the clear sight and his engine hits a hidden cottage",
        .mapSeats = true,
        .units = {{.name = "engine", .type = "ksge", .at = {0, 1400}},
                  {.name = "cottage",
                   .type = "kcot",
                   .owner = 1,
                   .at = {700, 1400},
                   .classes = {"Binv"},
                   .classBuffSeconds = 60},
                  {.name = "exchange", .type = "nxch", .owner = kNeutral, .at = {-600, 1400}},
                  {.name = "warden", .type = "Kpal", .at = {-350, 1400}}},
        .resources = {{.player = 0, .gold = 1000, .lumber = 100}},
        .commands = {{.step = Seconds(0.5), .select = {"exchange"}, .order = AbilityANsp::kOrderId},
                     {.step = Seconds(1.5),
                      .select = {"engine"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "cottage"}},
        .expectations = {{.step = Seconds(0.4), .unit = "cottage", .undetectedFor = {0}},
                         {.step = Seconds(1),
                          .unit = "cottage",
                          .carries = {"Bsha"},
                          .detectedFor = {0},
                          .undetectedFor = {2}},
                         {.step = Seconds(1), .player = 0, .gold = Exactly(950)},
                         {.step = Seconds(9), .unit = "cottage", .life = AtMost(1190), .detectedFor = {0}},
                         {.step = Seconds(9), .player = 0, .gold = Exactly(950)}},
        .steps = Seconds(10),
        .saveAt = Seconds(4),
    };
    RunScenario(scenario, "maps\\computer.tmap", folder_.path());
}

// The warden's player buys the Exchange's far sight aimed at the hidden cottage: it is detected for
// him, and for nobody else, for 20 seconds, so his siege engine strikes it, through a save. The
// price is taken once.
TEST_F(DetectionScenarioTest, TheFarSightBoughtAtAPointLetsTheBuyersEngineStrikeAHiddenStructure) {
    constexpr std::int32_t kNeutral = 15;
    const Scenario scenario{
        .name = "the warden's player buys a far sight at a hidden cottage and his engine hits it",
        .units = {{.name = "engine", .type = "ksge", .at = {0, 0}},
                  {.name = "cottage",
                   .type = "kcot",
                   .owner = 1,
                   .at = {700, 0},
                   .classes = {"Binv"},
                   .classBuffSeconds = 60},
                  {.name = "exchange", .type = "nxch", .owner = kNeutral, .at = {-600, 0}},
                  {.name = "warden", .type = "Kpal", .at = {-350, 0}}},
        .resources = {{.player = 0, .gold = 1000, .lumber = 100}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"exchange"},
                      .order = AbilityAndt::kOrderId,
                      .point = Point{800, 0}},
                     {.step = Seconds(1.5),
                      .select = {"engine"},
                      .order = AttackAbility::kOrderAttack,
                      .target = "cottage"}},
        .expectations = {{.step = Seconds(0.4), .unit = "cottage", .undetectedFor = {0}},
                         {.step = Seconds(1.5), .unit = "cottage", .detectedFor = {0}, .undetectedFor = {2}},
                         {.step = Seconds(1.5), .player = 0, .gold = Exactly(960)},
                         {.step = Seconds(9), .unit = "cottage", .life = AtMost(1190), .detectedFor = {0}},
                         {.step = Seconds(9), .player = 0, .gold = Exactly(960)}},
        .steps = Seconds(10),
        .saveAt = Seconds(4),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
