// Training on the scenario field: a Great Hall queues three Laborers by its player's orders, pays
// for them when they are queued, and they come out one after another over their build time. The
// game is saved with all three queued and loaded again; the loaded game trains them at the same
// steps as the one that went on.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "base/type_code.h"
#include "game/simulation_events.h"
#include "sim/units/core/unit_type_cache.h"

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

}  // namespace
}  // namespace tessera
