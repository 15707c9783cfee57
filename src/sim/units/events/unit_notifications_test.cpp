/*
 * Checks that maximum life and mana changes, subscriptions, the local player's queued notices and
 * the area alert reach exactly who they should. The first group of tests works on one unit with
 * one listener: a test subscribes, acts, then reads the log with TakeLog, which also empties it
 * for the next step. The alert test spawns several units and hangs named probes on them, so a
 * single shared log shows both who heard the alert and in what order.
 */
#include "sim/units/events/unit_notifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/simulation_events.h"
#include "object/class_pool.h"
#include "object/object_test_support.h"
#include "sim/units/events/unit_listener_fixture.h"
#include "sim/units/orders/order_road_fixture.h"
#include "sim/units/search/search_test_fixture.h"

namespace tessera {
namespace {

// SetLife releases the old life object before it creates the next, so one unit can serve many
// starting states. A failed ASSERT_TRUE in it leaves only SetLife, not the test that called it.
struct UnitNotificationsTest : testing::UnitWithListenerTest {
    void SetLife(Real life, Real maximum) {
        unit->life.ReleaseObject();
        ASSERT_TRUE(unit->life.Create(unit, life, Real(0), Real(0), maximum));
    }
};

TEST_F(UnitNotificationsTest, TheMaximumManaChangesByItsDeltaAndTellsNobody) {
    ListenForUnitMaxLifeChange(*unit, listener, true);
    ASSERT_TRUE(unit->mana.Create(unit, Real(40), Real(0), Real(0), Real(100)));
    // The loss takes the maximum from 100 to 30, and the mana of 40 is cut down to 30 with it.
    AdjustUnitMaxMana(*unit, Real(-70));
    EXPECT_EQ(unit->mana.GetMaximum(), Real(30));
    EXPECT_EQ(unit->mana.GetValue(), Real(30)) << "the mana keeps within its new maximum";
    // Unlike a life change, the fraction is kept: 30 + 20.5 gives 50.5.
    AdjustUnitMaxMana(*unit, Real(20.5f));
    EXPECT_EQ(unit->mana.GetMaximum(), Real(50.5f));
    // The listener is subscribed to the maximum life code, so an empty log shows that a mana
    // change does not pass for a life change.
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(UnitNotificationsTest, TheMaximumLifeChangesByItsMode) {
    struct Case {
        const char* what;
        Real life, maximum, delta;
        std::int32_t mode;
        Real newLife, newMaximum;
    };
    // Columns are life, maximum, delta, mode, then the expected life and maximum. In "ratio made
    // whole" life 1 of 3 becomes 1 * 4 / 3 = 1.33, cut to 1. In "ratio from no maximum" there is
    // no ratio to keep, so life takes its floor of 1. In "a loss leaves 1" 300 - 500 would be
    // -200, and the floor applies again.
    const Case cases[] = {
        {"ratio kept", 50, 100, 100, 1, 100, 200},
        {"ratio from no maximum", 0, 0, 100, 1, 1, 100},
        {"ratio made whole", 1, 3, 1, 1, 1, 4},
        {"life follows a rise", 300, 600, 50, 2, 350, 650},
        {"a loss leaves 1", 300, 600, -500, 2, 1, 100},
        {"mode 3 lowers only the maximum", 50, 600, -100, 3, 50, 500},
        {"mode 3 raises life with a rise", 50, 600, 100, 3, 150, 700},
        {"other modes change the maximum", 50, 600, 100, 0, 50, 700},
        {"the delta is made whole", 50, 600, 100.75f, 0, 50, 700},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh life object, so no result depends on the case before it.
        SetLife(c.life, c.maximum);
        AdjustUnitMaxLife(*unit, c.delta, c.mode);
        EXPECT_EQ(unit->GetLife(), c.newLife) << c.what;
        EXPECT_EQ(unit->GetLifeMaximum(), c.newMaximum) << c.what;
    }
}

TEST_F(UnitNotificationsTest, SubscribersHearTheNotificationsTheyListenFor) {
    SetLife(50, 100);
    ListenForUnitMaxLifeChange(*unit, listener, true);
    ListenForWidgetGone(*unit, listener, true);
    TakeLog();
    AdjustUnitMaxLife(*unit, Real(0), 1);
    EXPECT_TRUE(TakeLog().empty()) << "a delta of 0 sends nothing";
    AdjustUnitMaxLife(*unit, Real(10), 1);
    NotifyWidgetGone(*unit);
    // Nobody subscribed to this code, so it must be missing from the log below, which names codes
    // in hexadecimal.
    NotifyUnitLeavesPlay(*unit);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01a8", "event listener d01a4"}));
    ListenForUnitMaxLifeChange(*unit, listener, false);
    AdjustUnitMaxLife(*unit, Real(10), 1);
    EXPECT_TRUE(TakeLog().empty());
}

// The local player object's notices wait on the game's queue for the view side.
TEST_F(UnitNotificationsTest, TheLocalPlayersNoticesGoToTheGamesQueue) {
    SimulationEventQueue& events = GetGame()->Events();
    std::vector<SimulationEvent> drained;
    const auto record = [](const SimulationEvent& event, void* into) {
        static_cast<std::vector<SimulationEvent>*>(into)->push_back(event);
    };
    events.AddDrain(record, &drained);
    // Notices queued before this point are drained and thrown away, so that the comparison sees
    // only the two sent below.
    events.DrainAll();
    drained.clear();
    NotifyUnitLeavesPlay(*unit);
    NotifyUnitReturnsToPlay(*unit);
    events.DrainAll();
    // The drain holds the address of a local vector, so it has to be removed before the test
    // returns.
    events.RemoveDrain(record, &drained);
    EXPECT_EQ(drained, (std::vector<SimulationEvent>{UnitLeftPlay{unit->Handle()},
                                                     UnitReturnedToPlay{unit->Handle()}}));
}

// A computer player's agent: no widget, and anywhere.
class ComputerAgent : public testing::Probe {
  public:
    // FireUnitAlert picks out computer players by this code, so an agent of this class stands in
    // for one without a real player behind it.
    static constexpr TypeCode kTypeCode = kComputerPlayerAgentCode;
    static constexpr const char* kClassName = "ComputerAgent";
    TypeCode GetTypeCode() const override { return kTypeCode; }
};

// The base SetUp runs first, then both agent classes are registered, because the tests make agents
// through CreateAgent with their type codes.
struct UnitAlertTest : testing::SearchTest {
    void SetUp() override {
        SearchTest::SetUp();
        RegisterPooledClass<testing::Probe, 16>(kAgentCode);
        RegisterPooledClass<ComputerAgent, 4>(kAgentCode);
    }
    // A probe listening for the alert on the agent.
    testing::Probe* Listen(Agent& agent, const std::string& name) {
        auto* const probe = static_cast<testing::Probe*>(CreateAgent(testing::Probe::kTypeCode));
        // The probe's name begins its log entries, which is how the test tells the listeners
        // apart.
        probe->name = name;
        made.push_back(probe);
        agent.AddListener(kEventUnitAlert, 0, probe);
        return probe;
    }
};

TEST_F(UnitAlertTest, TheAlertReachesTheListenersOfUnitsInRangeAndOfComputerPlayers) {
    testing::ProbeLog().clear();
    // With the alerted unit at (-500, -500), edge is 600 + 500 = 1100 away, exactly on the radius
    // and so included, while far is 601 + 500 = 1101 away and left out. The one named deaf is only
    // 10 away but gets no listener.
    Unit* const alerted = Spawn("alerted", "hpea", 1, -500, -500);
    Unit* const edge = Spawn("edge", "hpea", 2, 600, -500);
    Unit* const far = Spawn("far", "hpea", 2, -500, 601);
    Unit* const deaf = Spawn("deaf", "hpea", 2, -490, -500);
    ASSERT_TRUE(alerted && edge && far && deaf);
    auto* const computer = static_cast<ComputerAgent*>(CreateAgent(ComputerAgent::kTypeCode));
    ASSERT_NE(computer, nullptr);
    computer->name = "computer's own handler";
    made.push_back(computer);
    // This agent is never given a listener, so the alert must skip even its own handler, which the
    // delivered check at the end confirms.
    auto* const quiet = static_cast<ComputerAgent*>(CreateAgent(ComputerAgent::kTypeCode));
    ASSERT_NE(quiet, nullptr);
    made.push_back(quiet);
    Listen(*alerted, "self");
    Listen(*edge, "edge");
    Listen(*far, "far");
    Listen(*computer, "computer");
    testing::ProbeLog().clear();

    FireUnitAlert(*alerted);
    const std::string heard = " event " + std::to_string(kEventUnitAlert);
    // The order matters: units come before computer players, and the agent's own handler runs
    // before the listener attached to it. The code appears in decimal here, as std::to_string
    // writes it.
    EXPECT_EQ(testing::ProbeLog(),
              (std::vector<std::string>{"self" + heard, "edge" + heard, "computer's own handler" + heard,
                                        "computer" + heard}));
    EXPECT_TRUE(quiet->delivered.empty()) << "a computer player that does not listen hears nothing";
}

}  // namespace
}  // namespace tessera
