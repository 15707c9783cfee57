// A rooting unit in a game: the demo's rooted vinekeeper starts with its roots down and does not
// walk; uprooted (1 second) it walks to the point it is told to root at, puts its roots down there
// (2 seconds, saved and loaded on the way) and walks no more. Its vine bloom keeps its art on it
// all the while, and a killed vinekeeper's bloom takes the art away.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/rooting/ability_aroo_rooting.h"

namespace tessera {
namespace {

using namespace scenario;

using RootingScenarioTest = testing::ScenarioTest;

TEST_F(RootingScenarioTest, ARootedUnitWalksOnlyBetweenItsUprootingAndItsRooting) {
    const Scenario scenario{
        .name = "a rooted vinekeeper uproots, walks, roots again",
        .units = {{.name = "vine", .type = "svir", .at = {0, 0}}},
        .commands =
            {
                {.step = 2, .select = {"vine"}, .order = move_plan::kMove, .point = Point{400, 0}},
                {.step = Seconds(1), .select = {"vine"}, .order = AbilityAroo::kOrderUproot},
                // Told while still uprooting: refused, so it stays where it is.
                {.step = Seconds(1.5),
                 .select = {"vine"},
                 .order = AbilityAroo::kOrderRoot,
                 .point = Point{0, 400}},
                {.step = Seconds(3),
                 .select = {"vine"},
                 .order = AbilityAroo::kOrderRoot,
                 .point = Point{300, 0}},
                {.step = Seconds(8), .select = {"vine"}, .order = move_plan::kMove, .point = Point{700, 0}},
            },
        .expectations =
            {
                {.step = Seconds(0.9), .unit = "vine", .position = Near(0, 0, 4)},
                {.step = Seconds(2.9), .unit = "vine", .position = Near(0, 0, 4)},
                {.step = Seconds(7.5), .unit = "vine", .position = Near(300, 0, AbilityAroo::kRootSlack)},
                {.step = Seconds(10), .unit = "vine", .position = Near(300, 0, AbilityAroo::kRootSlack)},
            },
        .steps = Seconds(10),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

// The bloom's effect art stands on the vinekeeper through a save, and goes with the bloom when a
// fight kills the vinekeeper: two footmen of another player strike it down.
TEST_F(RootingScenarioTest, TheVineBloomsArtStaysWithTheVinekeeperAndGoesWithIt) {
    const Scenario scenario{
        .name = "a vinekeeper's bloom",
        .units = {{.name = "vine", .type = "svir", .at = {0, 0}, .life = 40},
                  {.name = "first", .type = "kfot", .owner = 1, .at = {150, 0}},
                  {.name = "second", .type = "kfot", .owner = 1, .at = {150, 60}}},
        .expectations =
            {
                {.step = Seconds(0.5), .unit = "vine", .carries = {"Avbl"}},
                {.step = Seconds(0.5), .live = LiveAgents{"+EIm", Exactly(1, 0)}},
                {.step = Seconds(15), .unit = "vine", .alive = false},
                {.step = Seconds(90), .unit = "vine", .present = false},
                {.step = Seconds(90), .live = LiveAgents{"+EIm", Exactly(0, 0)}},
            },
        .steps = Seconds(90),
        .saveAt = Seconds(1),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
