// Training on the scenario field: a Great Hall queues three Laborers by its player's orders, pays
// for them when they are queued, and they come out one after another over their build time. The
// game is saved with all three queued and loaded again; the loaded game trains them at the same
// steps as the one that went on. A Sacrificial Pit makes a Shade of a Gravedigger sent into it.

#include <gtest/gtest.h>

#include "scenario_event_kinds.h"
#include "scenario_fixture.h"

#include "base/type_code.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

using namespace scenario;

using ProductionScenarioTest = testing::ScenarioTest;

TEST_F(ProductionScenarioTest, AHallTrainsThreeLaborersThroughASaveAtTheSameSteps) {
    const TypeCode laborer = CodeFromString("kwkr");
    const OrderId train = laborer;
    // Each Laborer trains for its build time after the one before it.
    const double buildSeconds = GetUnitTypeBuildTime(laborer);
    ASSERT_GT(buildSeconds, 2.0);
    const Real gold = 500.0f - 3.0f * static_cast<Real>(GetUnitTypeGoldCost(laborer));
    const EventKind made = EventOf<UnitMade>();
    const Step queued = Seconds(1);
    const Scenario three{
        .name = "a hall trains three laborers",
        .units = {{.name = "hall", .type = "khal", .at = {300, 0}}},
        .commands = {{.step = 2, .select = {"hall"}, .order = train},
                     {.step = Seconds(0.3), .select = {"hall"}, .order = train},
                     {.step = Seconds(0.6), .select = {"hall"}, .order = train}},
        .expectations =
            {
                {.step = queued, .player = 0, .gold = Exactly(gold), .lumber = Exactly(150)},
                {.step = Seconds(buildSeconds - 0.5),
                 .events = EventCount{.kind = made, .since = queued, .count = Exactly(0)}},
                {.step = Seconds(buildSeconds + 0.5),
                 .events = EventCount{.kind = made, .since = queued, .count = Exactly(1)}},
                {.step = Seconds(2 * buildSeconds + 0.5),
                 .events = EventCount{.kind = made, .since = queued, .count = Exactly(2)}},
                {.step = Seconds(3 * buildSeconds + 1),
                 .player = 0,
                 .gold = Exactly(gold),
                 .events = EventCount{.kind = made, .since = queued, .count = Exactly(3)}},
            },
        .steps = Seconds(3 * buildSeconds + 1),
        .saveAt = Seconds(2),
        .compareEvery = Seconds(2),
    };
    Run(three);
}

// The pit's order on a Gravedigger, or the Gravedigger's right click on the pit, sends it in: it
// walks to the pit and leaves the world, the pit trains a Shade for the Shade's build time and the
// Gravedigger dies as the Shade comes out. A second Gravedigger sent meanwhile is refused (the pit
// is busy) and stays, as does one of another player. The game is saved while the Shade trains.
TEST_F(ProductionScenarioTest, AGravediggerSentIntoThePitBecomesAShadeThroughASave) {
    const TypeCode shade = CodeFromString("ushd");
    const double buildSeconds = GetUnitTypeBuildTime(shade);
    ASSERT_GT(buildSeconds, 5.0);
    constexpr OrderId kPitOrder = 0xD00ED;
    constexpr OrderId kRightClick = 0xD0003;
    const EventKind made = EventOf<UnitMade>();
    struct Case {
        const char* what;
        std::vector<std::string> select;
        OrderId order;
        std::string target;
    };
    const Case cases[] = {
        {"the pit's order on the gravedigger", {"pit"}, kPitOrder, "digger"},
        {"the gravedigger's right click on the pit", {"digger"}, kRightClick, "pit"},
    };
    for (const Case& c : cases) {
        const Scenario sacrifice{
            .name = c.what,
            .units = {{.name = "hall", .type = "khal", .at = {-600, 0}},
                      {.name = "pit", .type = "hpit", .at = {300, 0}},
                      {.name = "digger", .type = "hwkr", .at = {0, 0}},
                      {.name = "second", .type = "hwkr", .at = {0, 200}},
                      {.name = "stranger", .type = "hwkr", .owner = 1, .at = {0, -200}}},
            .commands = {{.step = 2, .select = c.select, .order = c.order, .target = c.target},
                         {.step = Seconds(4), .select = {"second"}, .order = kRightClick, .target = "pit"},
                         {.step = Seconds(4.5), .select = {"pit"}, .order = kPitOrder, .target = "stranger"}},
            .expectations =
                {
                    {.step = Seconds(3), .unit = "digger", .alive = true, .position = Near(300, 0, 200)},
                    {.step = Seconds(3), .events = EventCount{.kind = made, .since = 2, .count = Exactly(0)}},
                    {.step = Seconds(buildSeconds + 4),
                     .events = EventCount{.kind = made, .since = 2, .count = Exactly(1)}},
                    {.step = Seconds(buildSeconds + 4), .unit = "digger", .alive = false},
                    {.step = Seconds(buildSeconds + 4), .unit = "second", .alive = true},
                    {.step = Seconds(buildSeconds + 4), .unit = "stranger", .alive = true},
                },
            .steps = Seconds(buildSeconds + 4),
            .saveAt = Seconds(6),
            .compareEvery = Seconds(2),
        };
        Run(sacrifice);
    }
}

}  // namespace
}  // namespace tessera
