// The waygate of maps/demo_waygate.tmap, which the map opens to its region "Far Landing": a footman
// sent onto it walks in and comes out at the region's middle, long before he could have walked
// there (some 3000 away), through a save taken on his way in; alike in a second game and a second process.

#include <gtest/gtest.h>

#include <vector>

#include "scenario_fixture.h"

#include "sim/abilities/classes/abilities/move_plans.h"

namespace tessera {
namespace {

using namespace scenario;

constexpr const char* kWaygateMap = "maps\\demo_waygate.tmap";
// Where the map stands the gate (cell 28, 22) and the middle of the region it leads to.
constexpr Point kGate{-448, -1216};
constexpr Point kLanding{1216, -3264};

class WaygateScenarioTest : public testing::ScenarioTest {
  protected:
    std::vector<Checkpoint> RunOnTheMap(const Scenario& scenario) override {
        return RunScenario(scenario, kWaygateMap, folder_.path());
    }
};

// A footman 600 north of the gate (near enough to see it), sent at 0.5 s with the order given:
// onto the gate itself, or to a point on it or beyond it.
Scenario SentThroughTheGate(const char* name, const OrderId order, const bool atTheGate, const Point point,
                            const Point end) {
    Scenario scenario{
        .name = name,
        .units = {{.name = "footman", .type = "kfot", .at = {kGate.x, kGate.y + 600}}},
        .made = {{.name = "gate", .type = "nway", .owner = 15}},
        .commands = {{.step = Seconds(0.5),
                      .select = {"footman"},
                      .order = order,
                      .target = atTheGate ? "gate" : "",
                      .point = point}},
        .expectations = {{.step = Seconds(0.25), .unit = "gate", .carries = {"Awrp"}},
                         {.step = Seconds(1),
                          .unit = "footman",
                          .position = Near(kGate.x, kGate.y + 480, 120)},
                         {.step = Seconds(6), .unit = "footman", .position = Near(end.x, end.y, 200)}},
        .steps = Seconds(6),
        .saveAt = Seconds(1),
    };
    return scenario;
}

TEST_F(WaygateScenarioTest, AFootmanSentOntoTheOpenGateComesOutAtItsLanding) {
    const struct {
        const char* what;
        OrderId order;
        bool atTheGate;
        Point point;
        Point end;
    } cases[] = {
        {"moved onto the gate", move_plan::kMove, true, kGate, kLanding},
        {"moved to the gate's point", move_plan::kMove, false, kGate, kLanding},
        {"moved past the gate to the east: walks on",
         move_plan::kMove,
         false,
         {kGate.x + 600, kGate.y},
         {kGate.x + 600, kGate.y}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunOnTheMap(SentThroughTheGate(c.what, c.order, c.atTheGate, c.point, c.end));
    }
}

// A right click on the gate, as the interface sends it: the smart order on the gate for the whole
// selection, a group of two walking it as a group.
TEST_F(WaygateScenarioTest, ARightClickOnTheOpenGateWalksTheSelectionThroughIt) {
    namespace cf = command_flags;
    constexpr OrderId kRightClick = 0xD0003;
    const struct {
        const char* what;
        std::vector<std::string> selected;
        CommandFlags flags;
    } cases[] = {
        {"one footman", {"footman"}, cf::kWholeSelection},
        {"two footmen as a group",
         {"footman", "second"},
         cf::kWholeSelection | cf::kGroupMove | cf::kGroupFlag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario scenario = SentThroughTheGate(c.what, kRightClick, true, kGate, kLanding);
        scenario.units.push_back({.name = "second", .type = "kfot", .at = {kGate.x + 100, kGate.y + 600}});
        scenario.commands[0].select = c.selected;
        scenario.commands[0].flags = c.flags;
        for (const auto& name : c.selected)
            scenario.expectations.push_back(
                {.step = Seconds(6), .unit = name, .position = Near(kLanding.x, kLanding.y, 250)});
        RunOnTheMap(scenario);
    }
}

TEST_F(WaygateScenarioTest, TheGateSendsAlikeInASecondGameAndASecondProcess) {
    Scenario scenario =
        SentThroughTheGate("through the gate, in two games", move_plan::kMove, true, kGate, kLanding);
    scenario.saveAt = 0;
    ExpectAlikeInASecondGameAndProcess(scenario, "WaygateScenarioTest.TheGateSendsAlike*",
                                       "TESSERA_WAYGATE_DIGESTS");
}

}  // namespace
}  // namespace tessera
