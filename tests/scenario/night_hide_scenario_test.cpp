// The Night Stalker's night hide, in a game, as a computer player's units use it (their abilities
// are switched on): night falls after 200 seconds of game time. By day she stands in sight; as
// night falls she fades while she stands; walking, she shows, and half a second after she stands
// again she is faded once more. The game is saved while she is hidden.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_id.h"

namespace tessera {
namespace {

using namespace scenario;

using NightHideScenarioTest = testing::ScenarioTest;

constexpr double kNightfall = 200.0;

TEST_F(NightHideScenarioTest, TheStalkerHidesAtNightWhileSheStandsAndShowsAsSheWalks) {
    const Scenario scenario{
        .name = "the night stalker hides at night",
        .units =
            {{.name = "stalker", .type = "sstk", .at = {0, 0}, .unitFlags = Unit::kFlagComputerControlled},
             {.name = "watcher", .type = "kfot", .owner = 1, .at = {500, 0}}},
        .commands = {{.step = Seconds(kNightfall + 6),
                      .select = {"stalker"},
                      .order = move_plan::kMove,
                      .point = Point{0, 300}}},
        .expectations = {{.step = Seconds(1), .unit = "stalker", .carries = {"Anhd"}},
                         {.step = Seconds(kNightfall - 5), .unit = "stalker", .faded = false},
                         {.step = Seconds(kNightfall + 4), .unit = "stalker", .faded = true},
                         {.step = Seconds(kNightfall + 6.5), .unit = "stalker", .faded = false},
                         {
                             .step = Seconds(kNightfall + 12),
                             .unit = "stalker",
                             .position = Near(0, 300, 30),
                             .faded = true,
                             .order = order_ids::kNone,
                         }},
        .steps = Seconds(kNightfall + 12),
        .saveAt = Seconds(kNightfall + 5),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
