/*
 * Runs fades on the game clock and checks both sides of the result: the unit's count, flag, value
 * and listener refs, and the messages sent out. Notifications are read with TakeLog from a test
 * ability on a second unit, while events for the view are turned into short words by FadeRecords.
 * Both are emptied by reading, so a test sees what happened since its last read.
 */
#include "sim/units/visuals/unit_fade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "game/simulation_events.h"
#include "game/simulation_events_test_support.h"
#include "object/agent_event.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order_road_fixture.h"
#include "sim/units/visuals/unit_view_port.h"

namespace tessera {
namespace {

// Whether the local player sees the unit.
struct LocalSight final : UnitView {
    bool FadedUnitVisibleToLocalPlayer(Unit&) override { return visible; }
    bool visible = true;
};

// What the fade told the view side, in the order raised.
std::vector<std::string> FadeRecords() {
    std::vector<std::string> told;
    for (const SimulationEvent& event : testing::TakeGameEvents()) {
        if (const auto* const bound = std::get_if<UnitFadeAlphaBound>(&event)) {
            told.push_back(bound->bound ? "bind" : "unbind");
        } else if (const auto* const emitters = std::get_if<UnitEmittersSwitched>(&event)) {
            told.push_back(emitters->on ? "emitters on" : "emitters off");
        } else if (const auto* const pushed = std::get_if<UnitFadeAlphaPushed>(&event)) {
            told.push_back("alpha " + std::to_string(pushed->alpha));
        } else if (std::holds_alternative<UnitFadedLookRefreshDue>(event)) {
            told.push_back("refresh");
        } else if (std::holds_alternative<FadedUnitLeftLocalView>(event)) {
            told.push_back("drop");
        }
    }
    return told;
}

struct UnitFadeTest : testing::OrderRoadTest {
    void SetUp() override {
        OrderRoadTest::SetUp();
        // The port is given the test's own view member, so TearDown takes it back before that
        // member is destroyed.
        UnitViewPort::Install(view);
        unit = NewUnit(1);
        ASSERT_NE(unit, nullptr);
        listener = testing::GiveTestAbility(*NewUnit(2), "listener");
        ASSERT_NE(listener, nullptr);
        // One listener is entered for both notices that a completed fade-out sends, so their order
        // can be read from a single log.
        ListenForUnitFadeChange(*unit, listener, true);
        ListenForWidgetGone(*unit, listener, true);
        TakeLog();
    }
    void TearDown() override {
        UnitViewPort::TakeBack();
        OrderRoadTest::TearDown();
    }
    bool Faded() const { return (unit->unitFlags & Unit::kFlagFaded) != 0; }
    // Runs the game for a while in its 25 ms slices: the engine tells the end listener when the
    // fade value gets to its end.
    static void RunFor(Real seconds) {
        // Forty slices make a second; the added 0.5 rounds to the nearest slice, so 1.9 gives 76
        // even if the float product falls just short.
        const int slices = static_cast<int>(seconds * 40.0f + 0.5f);
        for (int i = 0; i < slices; ++i) AdvanceFirstClock(0.025f);
    }

    LocalSight view;
    Unit* unit = nullptr;
    testing::TestAbility* listener = nullptr;
};

TEST_F(UnitFadeTest, RequestsNestAndOnlyTheLastEndFadesBackIn) {
    BeginUnitTimedState(*unit, 2.0f);
    EXPECT_FALSE(Faded()) << "fading out, not faded yet";
    EXPECT_EQ(unit->fadeValue.GetRate(), 0.5f);
    EXPECT_TRUE(unit->fadeRampRef && unit->fadeEndRef);
    BeginUnitTimedState(*unit, 2.0f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01de"})) << "a joining start only tells";
    // After 1.9 s at rate 0.5 the value is about 0.95, short of the end; the next 0.1 s completes
    // the fade.
    RunFor(1.9f);
    EXPECT_FALSE(Faded());
    RunFor(0.1f);
    EXPECT_TRUE(Faded());
    EXPECT_EQ(unit->fadeValue.GetValue(), 1.0f);
    EXPECT_FALSE(unit->fadeRampRef || unit->fadeEndRef);
    // The gone notice comes before the change notice, in the order FinishUnitFade sends them.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01a4", "event listener d01de"}));

    // This end takes the count from 2 to 1, so no change starts and its duration goes unused.
    EndUnitTimedState(*unit, 4.0f);
    EXPECT_TRUE(Faded()) << "one request remains";
    EXPECT_FALSE(unit->fadeEndRef);
    EndUnitTimedState(*unit, 4.0f);
    EXPECT_FALSE(Faded());
    EXPECT_EQ(unit->fadeValue.GetRate(), -0.25f) << "the value falls from where it is";
    EXPECT_TRUE(unit->fadeEndRef);
    RunFor(3.9f);
    EXPECT_GT(unit->fadeValue.GetValue(), 0.0f);
    EXPECT_TRUE(unit->fadeEndRef) << "still fading in";
    RunFor(0.1f);
    EXPECT_FALSE(unit->fadeEndRef);
    EXPECT_EQ(unit->fadeValue.GetValue(), 0.0f);
    EXPECT_EQ(unit->fadeCount, 0u);
    const std::vector<std::string> told = FadeRecords();
    ASSERT_GE(told.size(), 2u);
    // The records have piled up since the start of the test, so just the last two, from the
    // completed fade-in, are compared.
    EXPECT_EQ(told.back(), "refresh");
    EXPECT_EQ(told[told.size() - 2], "alpha 255");

    EndUnitTimedState(*unit, 1.0f);
    EXPECT_EQ(unit->fadeCount, 0u) << "an end without a start does nothing";
}

TEST_F(UnitFadeTest, AFadeThatEndsOrIsReplacedLeavesNoListenerOnTheUnit) {
    BeginUnitTimedState(*unit, 2.0f);
    ASSERT_TRUE(unit->fadeEndRef);
    // The listener's index is noted as a number because the ref itself is dropped when the fade is
    // replaced or ends.
    const auto first = static_cast<std::uint32_t>(unit->fadeEndRef->index);
    EXPECT_TRUE(unit->HasListeners(first)) << "the end listener is entered while the fade runs";
    RunFor(1.0f);
    EndUnitTimedState(*unit, 2.0f);  // the fade out is replaced by a fade in
    ASSERT_TRUE(unit->fadeEndRef);
    const auto second = static_cast<std::uint32_t>(unit->fadeEndRef->index);
    // The new listener may take the freed handle of the old one.
    if (second != first) {
        EXPECT_FALSE(unit->HasListeners(first)) << "the replaced listener left";
    }
    EXPECT_TRUE(unit->HasListeners(second));
    // The fade-in started near 0.5 and falls by 0.5 a second, so it is over after about 1 s of
    // these 2.
    RunFor(2.0f);
    EXPECT_FALSE(unit->fadeEndRef);
    EXPECT_FALSE(unit->HasListeners(second)) << "the finished listener left";
}

TEST_F(UnitFadeTest, AZeroDurationJumpsToTheEndState) {
    BeginUnitTimedState(*unit, 0.0f);
    EXPECT_TRUE(Faded());
    EXPECT_EQ(UnitFadeAlpha(*unit), 0);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"event listener d01a4", "event listener d01de"}));
    // There is no bind among the records because a zero duration goes past StartChange directly to
    // FinishUnitFade.
    EXPECT_EQ(FadeRecords(), (std::vector<std::string>{"unbind", "emitters off", "alpha 0", "refresh"}));
    EndUnitTimedState(*unit, 0.0f);
    EXPECT_FALSE(Faded());
    EXPECT_EQ(UnitFadeAlpha(*unit), 255);
    EXPECT_TRUE(TakeLog().empty()) << "the fade-in sends no fade change";
}

TEST_F(UnitFadeTest, AUnitFadedOutOfTheLocalSightLeavesTheLocalView) {
    for (const bool visible : {true, false}) {
        view.visible = visible;
        // Discards the records of the setup or the previous round, which could otherwise supply a
        // stale drop.
        FadeRecords();
        BeginUnitTimedState(*unit, 0.0f);
        const std::vector<std::string> told = FadeRecords();
        const bool dropped = std::find(told.begin(), told.end(), "drop") != told.end();
        EXPECT_EQ(dropped, !visible) << "visible " << visible;
        EndUnitTimedState(*unit, 0.0f);
    }
}

TEST_F(UnitFadeTest, AlphaFollowsTheFadeValue) {
    // The value is created by hand, since no fade has run that would make it.
    ASSERT_TRUE(unit->fadeValue.Create(unit, 0.0f, 0.0f, 0.0f, 1.0f));
    // The fraction is cut off, not rounded: 255 - 0.5 x 255 is 127.5 and gives 127, and 0.999
    // leaves 0.255 and gives 0.
    const struct {
        Real value;
        std::int32_t alpha;
    } cases[] = {{0.0f, 255}, {0.5f, 127}, {0.999f, 0}, {1.0f, 0}};
    for (const auto& c : cases) {
        unit->fadeValue.SetValue(c.value);
        EXPECT_EQ(UnitFadeAlpha(*unit), c.alpha) << c.value;
    }
}

}  // namespace
}  // namespace tessera
