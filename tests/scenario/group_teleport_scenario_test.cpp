// The group teleports of the demo items in a game, used from the inventory through the session as
// the item's button and the aiming cursor send it, each through a save.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include <optional>

#include "sim/abilities/classes/items/item_use.h"

namespace tessera {
namespace {

using namespace scenario;

using GroupTeleportScenarioTest = testing::ScenarioTest;

// The Warden blows the horn at the two footmen by a point far off: at once they stand around him,
// in the same places around him as they stood around the point.
TEST_F(GroupTeleportScenarioTest, TheHornBringsTheUnitsAroundThePointToItsCarrierAtOnce) {
    const Scenario scenario{
        .name = "the Warden blows the horn of gathering",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {"ihog"}},
                  {.name = "north", .type = "kfot", .at = {900, 60}},
                  {.name = "south", .type = "kfot", .at = {900, -60}}},
        .commands =
            {{.step = Seconds(1), .select = {"warden"}, .order = kItemUseFirstOrder, .point = Point{900, 0}}},
        .expectations = {{.step = Seconds(1), .unit = "north", .position = Near(900, 60, 20)},
                         {.step = Seconds(2), .unit = "north", .position = Near(0, 60, 48)},
                         {.step = Seconds(2), .unit = "south", .position = Near(0, -60, 48)}},
        .steps = Seconds(3),
        .saveAt = Seconds(1.5),
    };
    Run(scenario);
}

// The Warden reads the homeward scroll at a point near the far sanctuary of his side: he and the
// footman beside him stand by it at once, the worker beside him stays, and the scroll is gone.
TEST_F(GroupTeleportScenarioTest, TheHomewardScrollTakesItsReaderAndHisUnitsToTheSanctuaryNearThePoint) {
    const Scenario scenario{
        .name = "the Warden reads the homeward scroll",
        .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {"ihsc"}},
                  {.name = "footman", .type = "kfot", .at = {100, 0}},
                  {.name = "worker", .type = "kwkr", .at = {-100, 0}},
                  {.name = "near", .type = "ksnc", .at = {-600, 600}},
                  {.name = "far", .type = "ksnc", .at = {1400, 0}}},
        .commands = {{.step = Seconds(1),
                      .select = {"warden"},
                      .order = kItemUseFirstOrder,
                      .point = Point{1200, 200}}},
        .expectations =
            {{.step = Seconds(0.5), .unit = "warden", .carries = {"Ahmw"}},
             {.step = Seconds(2), .unit = "warden", .position = Near(1400, 0, 360), .lacks = {"Ahmw"}},
             {.step = Seconds(2), .unit = "footman", .position = Near(1400, 0, 460)},
             {.step = Seconds(2), .unit = "worker", .position = Near(-100, 0, 20)}},
        .steps = Seconds(3),
        .saveAt = Seconds(0.75),
    };
    Run(scenario);
}

// The Warden points the hallway stone at the far sanctuary of his side: he and the footman beside
// him stand by it at once and the worker stays. Pointed at a footman it is refused, and a point,
// even one by the sanctuary, it does not take (unlike the homeward scroll): nobody moves.
TEST_F(GroupTeleportScenarioTest, TheHallwayStoneTakesItsCarrierAndHisUnitsToTheSanctuaryItIsPointedAt) {
    struct Case {
        const char* what;
        const char* target;
        std::optional<Point> point;
        bool moves;
    };
    const Case cases[] = {
        {"pointed at the far sanctuary", "far", std::nullopt, true},
        {"pointed at a footman", "footman", std::nullopt, false},
        {"pointed at a point by the sanctuary", "", Point{1300, 250}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Point wardenAt = c.moves ? Point{1400, 0} : Point{0, 0};
        const Point footmanAt = c.moves ? Point{1500, 0} : Point{100, 0};
        const Scenario scenario{
            .name = c.what,
            .units = {{.name = "warden", .type = "Kpal", .at = {0, 0}, .items = {"ihws"}},
                      {.name = "footman", .type = "kfot", .at = {100, 0}},
                      {.name = "worker", .type = "kwkr", .at = {-100, 0}},
                      {.name = "far", .type = "ksnc", .at = {1400, 0}}},
            .commands = {{.step = Seconds(1),
                          .select = {"warden"},
                          .order = kItemUseFirstOrder,
                          .target = c.target,
                          .point = c.point}},
            .expectations = {{.step = Seconds(2),
                              .unit = "warden",
                              .position = Near(wardenAt.x, wardenAt.y, c.moves ? 360 : 20)},
                             {.step = Seconds(2),
                              .unit = "footman",
                              .position = Near(footmanAt.x, footmanAt.y, c.moves ? 460 : 20)},
                             {.step = Seconds(2), .unit = "worker", .position = Near(-100, 0, 20)}},
            .steps = Seconds(3),
            .saveAt = Seconds(1.5),
        };
        Run(scenario);
    }
}

}  // namespace
}  // namespace tessera
