// Construction on the scenario field: a Laborer is ordered to put up a Barracks, holds its cost
// while it walks, and the Barracks under construction is paid off as it grows: about half of the
// cost half-way through, all of it and not a unit more when it stands. The game is saved during
// the construction and loaded again; the loaded game pays and finishes at the same steps.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "base/type_code.h"
#include "game/simulation_events.h"
#include "sim/units/core/unit_type_cache.h"

namespace tessera {
namespace {

using namespace scenario;

using ConstructionScenarioTest = testing::ScenarioTest;

TEST_F(ConstructionScenarioTest, ALaborerPutsUpABarracksThatIsPaidOffAsItGrowsThroughASave) {
    const TypeCode barracks = CodeFromString("kbar");
    const double buildSeconds = GetUnitTypeBuildTime(barracks);
    ASSERT_GT(buildSeconds, 10.0);
    const Real gold = 500.0f - static_cast<Real>(GetUnitTypeGoldCost(barracks));
    const Real lumber = 150.0f - static_cast<Real>(GetUnitTypeLumberCost(barracks));
    const Real halfGold = 500.0f - 0.5f * static_cast<Real>(GetUnitTypeGoldCost(barracks));
    const Real halfLumber = 150.0f - 0.5f * static_cast<Real>(GetUnitTypeLumberCost(barracks));
    const EventKind finished = EventOf<ConstructionNoticeDue>();
    // The walk to the site takes a few seconds at most.
    const double walk = 3;
    const Scenario build{
        .name = "a laborer builds a barracks",
        .units = {{.name = "worker", .type = "kwkr", .at = {0, 0}}},
        .commands = {{.step = 2, .select = {"worker"}, .order = barracks, .point = Point{400, 0}}},
        .expectations =
            {
                {.step = Seconds(0.5), .player = 0, .gold = Exactly(gold), .lumber = Exactly(lumber)},
                {.step = Seconds(walk + buildSeconds / 2),
                 .player = 0,
                 .gold = Between(halfGold - 12, halfGold + 8),
                 .lumber = Between(halfLumber - 6, halfLumber + 4)},
                {.step = Seconds(walk + buildSeconds + 2),
                 .player = 0,
                 .gold = Exactly(gold),
                 .lumber = Exactly(lumber),
                 .events = EventCount{.kind = finished, .count = Exactly(1)}},
            },
        .steps = Seconds(walk + buildSeconds + 2),
        .saveAt = Seconds(walk + buildSeconds / 3),
        .compareEvery = Seconds(5),
    };
    Run(build);
}

}  // namespace
}  // namespace tessera
