/*
 * Drives the loading flow and the progress value directly, passing times as plain numbers in place
 * of a clock. Each flow gets a callback that raises a local counter, and the tests compare that
 * counter and the flow's state after each event. Network games must end up waiting for the other
 * players, a single-player game back at idle.
 */
#include "ui/frontend/loading_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera::frontend {
namespace {

TEST(LoadingScreenFlow, ANetworkGameKeepsTheTextUpForItsReadingTime) {
    struct Case {
        float loadedAt;
        float timer;
        bool finishedAtOnce;
    };
    // Reading time 12, loading from time 0.
    const Case cases[] = {{5.0f, 7.0f, false}, {15.0f, 0.0f, true}, {12.0f, 0.0f, true}};
    // A case that finishes at once has a timer of 0, and the later timer calls must leave the
    // counter at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadedAt);
        int finished = 0;
        LoadingScreenFlow flow(true, true, 12.0f, 0.0f, [&] { ++finished; });
        flow.OnLoadingFinished(c.loadedAt);
        EXPECT_FLOAT_EQ(flow.TimerSeconds(), c.timer);
        EXPECT_EQ(finished, c.finishedAtOnce ? 1 : 0);
        flow.OnTimer();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(flow.State(), LoadingState::kWaitingForOthers);
        flow.OnTimer();
        EXPECT_EQ(finished, 1) << "the session is told once";
    }
}

TEST(LoadingScreenFlow, ASinglePlayerGameWaitsForEnterOrAClick) {
    for (const bool click : {false, true}) {
        int finished = 0;
        LoadingScreenFlow flow(true, false, 3.0f, 0.0f, [&] { ++finished; });
        // The end of loading only moves the flow to waiting for the user. The timer stays at 0,
        // and a timer event in this state changes nothing.
        flow.OnLoadingFinished(100.0f);
        EXPECT_EQ(flow.State(), LoadingState::kWaitingForUser);
        EXPECT_FLOAT_EQ(flow.TimerSeconds(), 0.0f);
        flow.OnTimer();
        flow.OnKey(32);
        EXPECT_EQ(finished, 0) << "no timer, and only Enter or a click";
        flow.OnKey(click ? 0 : kKeyEnter, click);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(flow.State(), LoadingState::kIdle);
    }
}

TEST(LoadingScreenFlow, ThePlayerListEndsWithLoadingAndListsEachPlayerOnce) {
    int finished = 0;
    LoadingScreenFlow flow(false, true, 12.0f, 0.0f, [&] { ++finished; });
    EXPECT_TRUE(flow.AddLoadedPlayer(3));
    // A repeated player is refused and does not appear a second time in the list taken below.
    EXPECT_FALSE(flow.AddLoadedPlayer(3));
    EXPECT_TRUE(flow.AddLoadedPlayer(1));
    EXPECT_EQ(flow.TakeNewlyLoaded(), (std::vector<std::uint8_t>{3, 1}));
    EXPECT_TRUE(flow.AddLoadedPlayer(0));
    EXPECT_EQ(flow.TakeNewlyLoaded(), (std::vector<std::uint8_t>{0}));
    flow.OnLoadingFinished(1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(flow.State(), LoadingState::kWaitingForOthers);
}

TEST(LoadingScreenFlow, TheReadingTimeGrowsWithTheTextUpToItsMaximum) {
    EXPECT_FLOAT_EQ(LoadingReadingTime(0), kReadingBaseSeconds);
    EXPECT_GT(LoadingReadingTime(100), LoadingReadingTime(10));
    // A very long text is held to the maximum rather than growing with its length.
    EXPECT_FLOAT_EQ(LoadingReadingTime(100000), kReadingMaxSeconds);
}

TEST(LoadingProgress, TheShownValueFollowsTheTotal) {
    LoadingProgress progress;
    progress.Report(0.5f);
    EXPECT_FLOAT_EQ(progress.Advance(2.0f), LoadingProgress::kLargeStep * 2.0f);
    // The first report left the bar short of 0.5. Reporting 0.25 more lifts it to 0.5 at once,
    // while the total becomes 0.75.
    progress.Report(0.25f);
    EXPECT_FLOAT_EQ(progress.Shown(), 0.5f) << "a new amount brings the shown value up to the old total";
    EXPECT_FLOAT_EQ(progress.Total(), 0.75f);
    for (int n = 0; n < 100; ++n) progress.Advance(2.0f);
    EXPECT_FLOAT_EQ(progress.Advance(2.0f), 2.0f) << "the bar stops full";
}

}  // namespace
}  // namespace tessera::frontend
