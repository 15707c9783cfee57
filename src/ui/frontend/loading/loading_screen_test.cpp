/*
 * Checks the loading screen's logic as plain objects, with no frames and no session: the flow from
 * the end of loading to the finished callback, the value the progress bar shows, and the plan of
 * the player list. The flow tests feed in events and clock times by hand and count callback runs
 * in a local counter, so a missing or repeated notice shows up as a wrong number. The list tests
 * turn the planned lines into short text, so that order and headings are compared in one string.
 */
#include "ui/frontend/loading/loading_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/frontend/loading/loading_names.h"

namespace tessera::frontend {
namespace {

// The timer gets what is left of the reading time: loading that ends at 5 leaves 12 - 5 = 7
// seconds. At exactly 12, or later, nothing is left, so the callback runs inside
// OnLoadingFinished.
TEST(LoadingScreenFlow, ANetworkGameKeepsTheTextUpForItsReadingTime) {
    struct Case {
        float loadedAt;
        float timer;
        bool finishedAtOnce;
    };
    // Reading time 12, loading from time 0.
    const Case cases[] = {{5.0f, 7.0f, false}, {15.0f, 0.0f, true}, {12.0f, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadedAt);
        int finished = 0;
        LoadingScreenFlow flow(true, true, 12.0f, 0.0f, [&] { ++finished; });
        flow.OnLoadingFinished(c.loadedAt);
        EXPECT_FLOAT_EQ(flow.TimerSeconds(), c.timer);
        EXPECT_EQ(finished, c.finishedAtOnce ? 1 : 0);
        // Only the first case still needs this call to finish; in the other two the callback has
        // already run, and the timer must not run it again.
        flow.OnTimer();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(flow.State(), LoadingState::kWaitingForOthers);
        flow.OnTimer();
        EXPECT_EQ(finished, 1) << "the session is told once";
    }
}

// Loading ends at 100, far beyond the reading time of 3, and the flow still does not finish by
// itself.
TEST(LoadingScreenFlow, ASinglePlayerGameWaitsForEnterOrAClick) {
    for (const bool click : {false, true}) {
        int finished = 0;
        LoadingScreenFlow flow(true, false, 3.0f, 0.0f, [&] { ++finished; });
        flow.OnLoadingFinished(100.0f);
        EXPECT_EQ(flow.State(), LoadingState::kWaitingForUser);
        EXPECT_FLOAT_EQ(flow.TimerSeconds(), 0.0f);
        flow.OnTimer();
        flow.OnKey(32);
        EXPECT_EQ(finished, 0) << "no timer, and only Enter or a click";
        // The click pass sends key 0, so the click flag alone has to end the wait.
        flow.OnKey(click ? 0 : kKeyEnter, click);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(flow.State(), LoadingState::kIdle);
    }
}

// Newly loaded players come out in order of arrival, 3 before 1, and taking them empties the list,
// so the second take holds 0 alone. Player 0 is an ordinary entry. The reading time of 12 does not
// hold this flow back: loading ends at 1 and the callback runs at once.
TEST(LoadingScreenFlow, ThePlayerListEndsWithLoadingAndListsEachPlayerOnce) {
    int finished = 0;
    LoadingScreenFlow flow(false, true, 12.0f, 0.0f, [&] { ++finished; });
    EXPECT_TRUE(flow.AddLoadedPlayer(3));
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
    EXPECT_FLOAT_EQ(LoadingReadingTime(100000), kReadingMaxSeconds);
}

TEST(LoadingProgress, TheShownValueFollowsTheTotal) {
    LoadingProgress progress;
    progress.Report(0.5f);
    EXPECT_FLOAT_EQ(progress.Advance(2.0f), LoadingProgress::kLargeStep * 2.0f);
    progress.Report(0.25f);
    EXPECT_FLOAT_EQ(progress.Shown(), 0.5f) << "a new amount brings the shown value up to the old total";
    EXPECT_FLOAT_EQ(progress.Total(), 0.75f);
    // The steps carry the value on to 2, past the reported total of 0.75.
    for (int n = 0; n < 100; ++n) progress.Advance(2.0f);
    EXPECT_FLOAT_EQ(progress.Advance(2.0f), 2.0f) << "the bar stops full";
}

// The plan as text: "F1" a force heading, "O" the observers' heading, a number a player.
std::string PlanText(const std::array<LoadingListSlot, 12>& slots, const std::vector<std::uint32_t>& forces) {
    std::string text;
    for (const LoadingListLine& line : PlanLoadingPlayerList(slots, forces)) {
        if (!text.empty()) text += ' ';
        if (line.kind == LoadingListLine::kForceHeading) text += 'F';
        if (line.kind == LoadingListLine::kObserverHeading) text += 'O';
        // Force headings and players both print their number; the observers' heading has none.
        if (line.kind != LoadingListLine::kObserverHeading) text += std::to_string(line.number);
    }
    return text;
}

TEST(LoadingPlayerList, ObserversFollowTheForcesUnderTheirOwnHeading) {
    // The third flag marks an observer, and a cleared second flag a player who left. Slots a case
    // does not fill are value-initialized and stay out of the list.
    constexpr LoadingListSlot kPlayer{true, true, false};
    constexpr LoadingListSlot kObserver{true, true, true};
    constexpr LoadingListSlot kLeft{true, false, false};
    struct Case {
        const char* name;
        std::array<LoadingListSlot, 12> slots;
        std::vector<std::uint32_t> forces;
        const char* expected;
    };
    // Bit n of a force mask stands for slot n: 0x5 holds slots 0 and 2, 0xA holds slots 1 and 3.
    const Case cases[] = {
        // Two forces of two players each: four playing against two forces, so headed.
        {"two teams", {kPlayer, kPlayer, kPlayer, kPlayer}, {0x5, 0xA}, "F1 0 2 F2 1 3"},
        // One player a force: the headings would tell nothing.
        {"one a force", {kPlayer, kPlayer}, {0x1, 0x2}, "0 1"},
        // An observer is in no force, even one whose mask holds it; a player who left is still
        // listed but does not count as playing.
        {"with an observer", {kPlayer, kObserver, kLeft, kPlayer}, {0x1, 0xE}, "F1 0 F2 2 3 O 1"},
        // Without forces everybody is in one; empty masks are not forces.
        {"no forces", {LoadingListSlot{}, kObserver, kPlayer}, {0, 0}, "2 O 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanText(c.slots, c.forces), c.expected) << c.name;
}

TEST(LoadingPlayerList, EachRaceHasItsTextAndAnyOtherValueTheDefault) {
    struct Case {
        std::uint8_t race;
        const char* string;
    };
    // 0x41 gives the text of race 1, so the 0x40 bit does not affect the choice. 3 combines the
    // bits of races 1 and 2 and matches neither.
    const Case cases[] = {{1, "LoadingRace1"}, {2, "LoadingRace2"},       {4, "LoadingRace4"},
                          {8, "LoadingRace8"}, {32, "LoadingRaceRandom"}, {0x41, "LoadingRace1"},
                          {0, "RaceUnknown"},  {3, "RaceUnknown"},        {16, "RaceUnknown"}};
    // The cast makes a failure print the race as a number; a std::uint8_t would be streamed as a
    // character.
    for (const Case& c : cases) EXPECT_STREQ(LoadingRaceStringName(c.race), c.string) << int{c.race};
}

}  // namespace
}  // namespace tessera::frontend
