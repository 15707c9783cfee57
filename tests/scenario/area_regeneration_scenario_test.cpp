// The Cottage's hearth renewal in a game: the units of its side within 500 regain 2 life and
// 1 mana a second while they stay, and a second renewal (3 life, no mana) adds up on the same
// holders. The sparring swordsman regains no life of his own.

#include <gtest/gtest.h>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr OrderId kMove = move_plan::kMove;

using AreaRegenerationScenarioTest = testing::ScenarioTest;

// Both renewals count the soldier, then one walks off, then the other: the soldier's rate goes
// 5, 3, 0, and the holders go with the last share of their pool. Saved while the first is away.
TEST_F(AreaRegenerationScenarioTest, TwoRenewalsAddUpAndEachLeavingTakesOnlyItsShare) {
    const Scenario scenario{
        .name = "two renewals around one soldier, walking off one by one",
        .units = {{.name = "hearth", .type = "kspr", .at = {0, 0}, .abilities = {"Ahrn"}},
                  {.name = "deep", .type = "kspr", .at = {0, 400}, .abilities = {"Adrn"}},
                  {.name = "soldier", .type = "kspr", .at = {0, 200}}},
        .commands = {{.step = Seconds(1.5), .select = {"hearth"}, .order = kMove, .point = Point{0, -900}},
                     {.step = Seconds(7), .select = {"deep"}, .order = kMove, .point = Point{0, 1500}}},
        .expectations =
            {{.step = Seconds(1), .unit = "soldier", .lifeRate = Exactly(5), .carries = {"ANrl", "ANrm"}},
             {.step = Seconds(6.5),
              .unit = "soldier",
              .lifeRate = Exactly(3),
              .carries = {"ANrl"},
              .lacks = {"ANrm"}},
             {.step = Seconds(12), .unit = "soldier", .lifeRate = Exactly(0), .lacks = {"ANrl", "ANrm"}},
             {.step = Seconds(12), .unit = "hearth", .lacks = {"ANrl", "ANrm"}},
             {.step = Seconds(12), .unit = "deep", .lacks = {"ANrl", "ANrm"}}},
        .steps = Seconds(12),
        .saveAt = Seconds(4),
        .compareEvery = Seconds(1),
    };
    Run(scenario);
}

// The demo Cottage carries the renewal by its type.
TEST_F(AreaRegenerationScenarioTest, TheCottageRenewsTheUnitsOfItsSideNearby) {
    const Scenario scenario{
        .name = "a cottage and two soldiers",
        .units = {{.name = "cottage", .type = "kcot", .at = {0, 0}},
                  {.name = "friend", .type = "kspr", .at = {0, 300}},
                  {.name = "foe", .type = "kspr", .owner = 1, .at = {300, 0}}},
        .expectations =
            {{.step = Seconds(1), .unit = "cottage", .carries = {"Ahrn"}},
             {.step = Seconds(1), .unit = "friend", .lifeRate = Exactly(2), .carries = {"ANrl", "ANrm"}},
             {.step = Seconds(1), .unit = "foe", .lifeRate = Exactly(0), .lacks = {"ANrl", "ANrm"}}},
        .steps = Seconds(1),
    };
    Run(scenario);
}

// In and out of the hearth's range fifty times: each trip adds the share once and takes it back
// once, so the soldier ends with no holder and its own rate.
TEST_F(AreaRegenerationScenarioTest, WalkingInAndOutFiftyTimesLeavesNoShareBehind) {
    Scenario scenario{
        .name = "in and out of the hearth's renewal fifty times",
        .units = {{.name = "hearth", .type = "kspr", .at = {0, 0}, .abilities = {"Ahrn"}},
                  {.name = "soldier", .type = "kspr", .at = {0, 450}}},
        .compareEvery = Seconds(5),
    };
    Real at = 0.5;
    for (int trip = 0; trip < 50; ++trip) {
        scenario.commands.push_back(
            {.step = Seconds(at), .select = {"soldier"}, .order = kMove, .point = Point{0, 650}});
        at += trip % 2 == 0 ? 0.4 : 1.6;
        scenario.commands.push_back(
            {.step = Seconds(at), .select = {"soldier"}, .order = kMove, .point = Point{0, 450}});
        at += 1.2;
        if (trip == 25) {
            scenario.expectations.push_back({.step = Seconds(at),
                                             .unit = "soldier",
                                             .lifeRate = Exactly(2),
                                             .carries = {"ANrl", "ANrm"}});
        }
    }
    scenario.commands.push_back(
        {.step = Seconds(at), .select = {"soldier"}, .order = kMove, .point = Point{0, 1200}});
    at += 4;
    scenario.expectations.push_back(
        {.step = Seconds(at), .unit = "soldier", .lifeRate = Exactly(0, 0), .lacks = {"ANrl", "ANrm"}});
    scenario.steps = Seconds(at);
    scenario.saveAt = Seconds(at / 2);
    Run(scenario);
}

}  // namespace
}  // namespace tessera
