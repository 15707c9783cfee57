// The Supply Wagon in a game, with commands sent through the session as the command card's buttons
// and the right click send them, each through a save taken while it works: footmen told to board
// walk to it while it drives to fetch them, it carries them away and puts them down one by one.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/ability_aloa_load_cargo.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"
#include "sim/abilities/classes/transformation/ability_aply_transformation_spell.h"

namespace tessera {
namespace {

using namespace scenario;

using TransportScenarioTest = testing::ScenarioTest;

constexpr OrderId kDefaultOrder = AbilityAloa::kDefaultTargetOrder;
constexpr const char* kRiding = "Acrg";

// Three footmen are told to board the wagon; it drives out to fetch them as they walk up. It then
// drives east and, at the point, puts them down one each half second in the order they came
// aboard, the nearest first. The save falls while the second is still aboard.
TEST_F(TransportScenarioTest, TheWagonFetchesBoardersCarriesThemAndPutsThemDownOneATick) {
    const Scenario scenario{
        .name = "the wagon carries three footmen east",
        .units = {{.name = "wagon", .type = "kwgn", .at = {0, 0}},
                  {.name = "near", .type = "kfot", .at = {-500, 0}},
                  {.name = "middle", .type = "kfot", .at = {-700, 100}},
                  {.name = "far", .type = "kfot", .at = {-900, -100}}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"near", "middle", "far"},
                      .order = kDefaultOrder,
                      .target = "wagon"},
                     {.step = Seconds(9),
                      .select = {"wagon"},
                      .order = AbilityAdro::kOrderId,
                      .point = Point{900, 0}}},
        .expectations =
            {{.step = Seconds(8.5), .unit = "near", .carries = {kRiding}},
             {.step = Seconds(8.5), .unit = "middle", .carries = {kRiding}},
             {.step = Seconds(8.5), .unit = "far", .carries = {kRiding}},
             {.step = Seconds(8.5), .unit = "wagon", .position = Near(-600, 0, 500)},
             {.step = Seconds(30), .unit = "wagon", .position = Near(900, 0, 80)},
             {.step = Seconds(30),
              .unit = "near",
              .alive = true,
              .position = Near(900, 0, 200),
              .lacks = {kRiding}},
             {.step = Seconds(30), .unit = "middle", .position = Near(900, 0, 200), .lacks = {kRiding}},
             {.step = Seconds(30), .unit = "far", .position = Near(900, 0, 200), .lacks = {kRiding}}},
        .steps = Seconds(31),
        .saveAt = Seconds(5),
    };
    Run(scenario);
}

// A golem the Ghast made a sheep still takes the two places of a golem: with three footmen aboard
// the wagon's last place is too small for it, sheep or not. The save falls while it is a sheep.
TEST_F(TransportScenarioTest, AHexedGolemStillTakesAGolemsRoomInTheWagon) {
    const Scenario scenario{
        .name = "the wagon has no room for a hexed golem",
        .units = {{.name = "wagon", .type = "kwgn", .at = {0, 0}},
                  {.name = "ghast", .type = "hgst", .at = {0, -500}},
                  {.name = "golem", .type = "fgol", .owner = 1, .at = {250, -250}},
                  {.name = "first", .type = "kfot", .at = {-150, 0}},
                  {.name = "second", .type = "kfot", .at = {-150, 100}},
                  {.name = "third", .type = "kfot", .at = {-150, -100}}},
        .commands =
            {{.step = Seconds(0.5), .select = {"ghast"}, .order = AbilityAply::kOrderId, .target = "golem"},
             {.step = Seconds(0.5),
              .select = {"first", "second", "third"},
              .order = kDefaultOrder,
              .target = "wagon"},
             {.step = Seconds(4), .select = {"wagon"}, .order = AbilityAloa::kOrderId, .target = "golem"}},
        .handovers = {{.step = Seconds(1), .unit = "golem", .owner = 0}},
        .expectations = {{.step = Seconds(3.5), .unit = "first", .carries = {kRiding}},
                         {.step = Seconds(3.5), .unit = "second", .carries = {kRiding}},
                         {.step = Seconds(3.5), .unit = "third", .carries = {kRiding}},
                         {.step = Seconds(3.5), .unit = "golem", .owner = 0, .type = "nshe"},
                         {.step = Seconds(7), .unit = "golem", .carries = {"Bply"}, .lacks = {kRiding}}},
        .steps = Seconds(7),
        .saveAt = Seconds(2),
    };
    Run(scenario);
}

// The wagon is told to put its three footmen down, then, after the first is out, to drive east:
// the new order calls the unload off, and the other two ride along. The save falls after it.
TEST_F(TransportScenarioTest, ANewOrderCallsTheUnloadOffAndThoseStillAboardRideOn) {
    const Scenario scenario{
        .name = "the wagon drives off with two footmen still aboard",
        .units = {{.name = "wagon", .type = "kwgn", .at = {0, 0}},
                  {.name = "first", .type = "kfot", .at = {-150, 0}},
                  {.name = "second", .type = "kfot", .at = {-150, 100}},
                  {.name = "third", .type = "kfot", .at = {-150, -100}}},
        .commands =
            {{.step = Seconds(0.5),
              .select = {"first", "second", "third"},
              .order = kDefaultOrder,
              .target = "wagon"},
             {.step = Seconds(4), .select = {"wagon"}, .order = AbilityAdri::kOrderId},
             {.step = Seconds(4.25), .select = {"wagon"}, .order = move_plan::kMove, .point = Point{700, 0}}},
        .expectations = {{.step = Seconds(3.5), .live = LiveAgents{kRiding, Exactly(3)}},
                         {.step = Seconds(4.4), .live = LiveAgents{kRiding, Exactly(2)}},
                         {.step = Seconds(12), .unit = "wagon", .position = Near(700, 0, 80)},
                         {.step = Seconds(12), .live = LiveAgents{kRiding, Exactly(2)}}},
        .steps = Seconds(12),
        .saveAt = Seconds(6),
    };
    Run(scenario);
}

}  // namespace
}  // namespace tessera
