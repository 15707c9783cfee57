// The bandit lord's trap ward in a game, set through the session on a point as a click with the
// aiming cursor sends it: it hides once armed and stands through a save; an enemy that walks
// past it before it is armed leaves it standing, one that comes after is held by it, and the ward
// is gone.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/traps/ability_asta_trap_ward.h"

namespace tessera {
namespace {

using namespace scenario;

using TrapScenarioTest = testing::ScenarioTest;

constexpr OrderId kMove = move_plan::kMove;

TEST_F(TrapScenarioTest, AnEnemyPassingBeforeTheWardArmsGoesFreeAndTheNextIsHeld) {
    const Scenario scenario{
        .name = "the bandit lord sets a trap ward in the path of two foes",
        .units = {{.name = "lord", .type = "nbdl", .at = {0, 0}},
                  {.name = "early", .type = "kwar", .at = {500, 300}},
                  {.name = "late", .type = "kwar", .at = {900, -700}}},
        .made = {{.name = "ward", .type = "otot"}},
        .commands =
            {{.step = Seconds(1), .select = {"early"}, .order = kMove, .point = Point{-1000, -600}},
             {.step = Seconds(1), .select = {"lord"}, .order = AbilityAsta::kOrderId, .point = Point{300, 0}},
             {.step = Seconds(8), .select = {"late"}, .order = kMove, .point = Point{300, 0}}},
        // The lord and his ward go over to the enemy as soon as it stands, as a map's script may
        // hand them, so that the two walkers of the lord's first player are the ward's enemies.
        .handovers = {{.step = Seconds(1.5), .unit = "lord", .owner = 1},
                      {.step = Seconds(1.5), .unit = "ward", .owner = 1}},
        .expectations = {{.step = Seconds(7), .unit = "ward", .alive = true, .carries = {"Bstt"}},
                         {.step = Seconds(7), .unit = "early", .lacks = {"BPSE"}},
                         {.step = Seconds(7), .unit = "lord", .mana = Between(169, 171)},
                         {.step = Seconds(12), .unit = "late", .position = Near(300, 0, 200)},
                         {.step = Seconds(9), .unit = "early", .position = Near(-1000, -600, 250)},
                         {.step = Seconds(13), .unit = "ward", .alive = false},
                         {.step = Seconds(13), .unit = "late", .carries = {"BPSE"}},
                         {.step = Seconds(13), .unit = "early", .lacks = {"BPSE"}}},
        .steps = Seconds(14),
        .saveAt = Seconds(6),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
