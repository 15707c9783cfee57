/*
 * Tests the delayed connection-wait dialog and the latched pause on an interface opened afresh for
 * each test. The wait test sends handler numbers through OnEvent, moves a shared test clock by
 * hand and updates the interface, so the delay passes without real waiting. The pause test calls
 * SetPaused directly and reads the command card to see whether the display takes orders.
 */
#include "ui/game/command/session_handlers.h"

#include <gtest/gtest.h>

#include "net/session_message.h"
#include "ui/game/game_test_clock.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_test_support.h"

namespace tessera {
namespace {

namespace number = session_handler;

class SessionHandlersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        now = 100.0f;
        root = interface.Open();
    }
    void Hear(const std::int32_t handler) {
        SessionMessage message;
        root->sessionHandlers().OnEvent(handler, &message);
    }
    // The clock moves before the update, which is told that zero seconds passed, so the delay has
    // to run out by the clock alone.
    void Wait(const float seconds) {
        now += seconds;
        root->Update(0.0f);
    }
    // A reference, not a copy: adding to it changes the value that TestNow hands out.
    float& now = testing::TestNow();
    testing::TestGameInterface interface;
    GameUI* root = nullptr;
};

TEST_F(SessionHandlersTest, AConnectionWaitShowsItsDialogOnlyAfterFourSeconds) {
    struct Case {
        const char* what;
        float endAfter;  // negative: the wait does not end
        bool shownAfterFiveSeconds;
    };
    const Case cases[] = {
        {"a wait that ends within the delay", 3.9f, false},
        {"a wait that goes on", -1.0f, true},
    };
    for (const Case& c : cases) {
        SessionHandlers& handlers = root->sessionHandlers();
        // Both cases use the same interface, so this clears what an earlier case left.
        Hear(number::kWaitHide);
        Hear(number::kWaitBegin);
        EXPECT_TRUE(handlers.waitTimerPending()) << c.what;
        if (c.endAfter >= 0.0f) {
            Wait(c.endAfter);
            Hear(number::kWaitEnd);
            EXPECT_FALSE(handlers.waitTimerPending()) << c.what;
            // Brings this branch to 5 s in all, like the other: 3.9 + 1.1.
            Wait(5.0f - c.endAfter);
        } else {
            Wait(3.9f);
            EXPECT_FALSE(handlers.waitDialogShown()) << c.what << ": not before the delay";
            Wait(1.1f);
        }
        EXPECT_EQ(handlers.waitDialogShown(), c.shownAfterFiveSeconds) << c.what;
    }
    // Once shown, the end of the wait closes it; a new wait restarts the delay.
    Hear(number::kWaitEnd);
    EXPECT_FALSE(root->sessionHandlers().waitDialogShown());
    Hear(number::kWaitBegin);
    Wait(2.0f);
    Hear(number::kWaitBegin);
    Wait(3.0f);
    EXPECT_FALSE(root->sessionHandlers().waitDialogShown()) << "the second wait began 3 s ago";
    // Now 4.5 s after the second begin, past the 4 s delay.
    Wait(1.5f);
    EXPECT_TRUE(root->sessionHandlers().waitDialogShown());
}

TEST_F(SessionHandlersTest, ALatchedPauseIsNotEndedByAnOrdinaryResume) {
    SessionHandlers& handlers = root->sessionHandlers();
    handlers.SetPaused(true, SessionHandlers::kNoPlayer, true, false, true);
    EXPECT_TRUE(handlers.pausedByCommand());
    EXPECT_TRUE(handlers.pauseHeldB());
    EXPECT_FALSE(root->input().commandCard().enabled()) << "a paused display takes no orders";
    // Latch, the last argument, is false here; the resume below differs only in passing true, and
    // that one frees the display.
    handlers.SetPaused(false, SessionHandlers::kNoPlayer, true, false, false);
    EXPECT_TRUE(handlers.pauseHeldB());
    EXPECT_FALSE(root->input().commandCard().enabled()) << "the latch keeps the display paused";
    handlers.SetPaused(false, SessionHandlers::kNoPlayer, true, false, true);
    EXPECT_FALSE(handlers.pausedByCommand());
    EXPECT_TRUE(root->input().commandCard().enabled());
}

}  // namespace
}  // namespace tessera
