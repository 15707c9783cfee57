// Construction on the scenario field: a Laborer is ordered to put up a Barracks, holds its cost
// while it walks, and the Barracks under construction is paid off as it grows: about half of the
// cost half-way through, all of it and not a unit more when it stands. The game is saved during
// the construction and loaded again; the loaded game pays and finishes at the same steps.
//
// On the demo map, a worker of each playing race puts up its race's structure from its build
// menu: the structure grows from a tenth of its life and is paid as it grows, and the cancel
// button of its card takes it down with the refund share of what was paid. Each game is saved
// mid-build and plays on bit for bit after the load; a second game and a second process fed the
// same commands play the same game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario_event_kinds.h"
#include "scenario_fixture.h"

#include "base/game_constants.h"
#include "base/type_code.h"
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"
#include "sim/units/types/unit_type_cache.h"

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

constexpr const char* kDigestVariable = "TESSERA_CONSTRUCTION_DIGEST";
constexpr std::int32_t kStartGold = 1000;
constexpr std::int32_t kStartLumber = 1000;
// Open ground on the first player's plateau, south of its army.
constexpr Point kSite{1600, 1100};
constexpr Point kWorkerAt{1300, 1100};
// The walk to the site and the placement take this long at most; the checks of growth and pay
// allow for it.
constexpr double kWalk = 3;
constexpr double kEarlySeconds = 12;
constexpr double kGrownSeconds = 25;
constexpr double kCancelSeconds = 30;

struct RaceBuild {
    const char* worker;
    const char* structure;
};
constexpr RaceBuild kRaceBuilds[] = {
    {"kwkr", "kbar"},
    {"fwkr", "fwks"},
    {"swkr", "sgro"},
    {"hwkr", "hgrh"},
};

// The worker builds, the structure grows and pays, a save on the way, and the cancel.
Scenario BuildAndCancel(const RaceBuild& race) {
    const TypeCode structure = CodeFromString(race.structure);
    const Real gold = static_cast<Real>(GetUnitTypeGoldCost(structure));
    const Real lumber = static_cast<Real>(GetUnitTypeLumberCost(structure));
    const Real life = GetUnitTypeBaseLife(structure);
    const Real buildSeconds = static_cast<Real>(GetUnitTypeBuildTime(structure));
    const Real share = GetGameConstReal(AbilityAInP::kRefundSection, AbilityAInP::kRefundKey);
    // The share of the cost paid after a number of seconds of building, with the walk's slack.
    const auto paidLow = [&](const Real cost, const double seconds) {
        return cost * static_cast<Real>(seconds) / buildSeconds - 2;
    };
    const auto paidHigh = [&](const Real cost, const double seconds) {
        return cost * static_cast<Real>(seconds + kWalk) / buildSeconds + 2;
    };
    const auto lifeAfter = [&](const double seconds) {
        return Real(0.1) * life + Real(0.9) * life * static_cast<Real>(seconds) / buildSeconds;
    };
    // A cancel gives back the share of what was paid, rounded down: the rest is lost.
    const auto lostLow = [&](const Real cost) { return (1 - share) * paidLow(cost, kCancelSeconds); };
    const auto lostHigh = [&](const Real cost) { return (1 - share) * paidHigh(cost, kCancelSeconds) + 1; };
    const Real startGold = static_cast<Real>(kStartGold);
    const Real startLumber = static_cast<Real>(kStartLumber);
    return Scenario{
        .name = std::string("a ") + race.worker + " builds a " + race.structure + " and cancels it",
        .units = {{.name = "worker", .type = race.worker, .at = kWorkerAt}},
        .made = {{.name = "site", .type = race.structure}},
        .resources = {{.player = 0, .gold = kStartGold, .lumber = kStartLumber}},
        .commands =
            {
                // The build menu's button of the structure, aimed at the site.
                {.step = 2, .select = {"worker"}, .order = structure, .point = kSite},
                {.step = Seconds(kCancelSeconds), .select = {"site"}, .order = AbilityAInP::kCancelOrder},
            },
        .expectations =
            {
                // The order holds the whole cost while the worker walks.
                {.step = Seconds(0.3),
                 .player = 0,
                 .gold = Exactly(startGold - gold),
                 .lumber = Exactly(startLumber - lumber)},
                {.step = Seconds(kEarlySeconds),
                 .unit = "site",
                 .alive = true,
                 .life = Between(lifeAfter(kEarlySeconds - kWalk), lifeAfter(kEarlySeconds))},
                {.step = Seconds(kGrownSeconds),
                 .unit = "site",
                 .alive = true,
                 .life = Between(lifeAfter(kGrownSeconds - kWalk), lifeAfter(kGrownSeconds))},
                {.step = Seconds(kGrownSeconds),
                 .player = 0,
                 .gold = Between(startGold - paidHigh(gold, kGrownSeconds),
                                 startGold - paidLow(gold, kGrownSeconds - kWalk)),
                 .lumber = Between(startLumber - paidHigh(lumber, kGrownSeconds),
                                   startLumber - paidLow(lumber, kGrownSeconds - kWalk))},
                {.step = Seconds(kCancelSeconds + 1), .unit = "site", .alive = false},
                {.step = Seconds(kCancelSeconds + 1),
                 .player = 0,
                 .gold = Between(startGold - lostHigh(gold), startGold - lostLow(gold)),
                 .lumber = Between(startLumber - lostHigh(lumber), startLumber - lostLow(lumber))},
            },
        .steps = Seconds(kCancelSeconds + 2),
        .saveAt = Seconds(kWalk + 12),
        .compareEvery = Seconds(2),
    };
}

using DemoMapConstructionScenarioTest = testing::DemoMapScenarioTest;

TEST_F(DemoMapConstructionScenarioTest, AWorkerOfEachRaceBuildsFromItsMenuAndTheCancelGivesTheShareBack) {
    for (const RaceBuild& race : kRaceBuilds) {
        SCOPED_TRACE(race.worker);
        const TypeCode structure = CodeFromString(race.structure);
        ASSERT_GT(GetUnitTypeBuildTime(structure), kCancelSeconds + 5) << "it is still growing at the cancel";
        ASSERT_GT(GetUnitTypeBaseLife(structure), 0);
        RunOnDemoMap(BuildAndCancel(race));
    }
}

TEST_F(DemoMapConstructionScenarioTest, TheSameCommandsBuildTheSameInASecondGameAndASecondProcess) {
    // The forgeborn's worker goes inside its site, the part of building with the most state.
    Scenario scenario = BuildAndCancel(kRaceBuilds[1]);
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "DemoMapConstructionScenarioTest.TheSameCommands*",
                                       kDigestVariable);
}

}  // namespace
}  // namespace tessera
