// The game clock: slices paced by turn credit, the backlog cap, catch-up, speed, the time
// multiplier and its bound, pause, the timed pause, and waits on peers that time out.
#include <gtest/gtest.h>

#include "net/net_session.h"
#include "net/net_test_support.h"

namespace tessera {
namespace {

using testing::EventCounter;
using testing::SessionTest;
using testing::Turn;

// Counts the steps and adds up the seconds that the clock sends, so a test can compare them with
// the time it fed in.
class ClockEvents final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        const auto* clock = dynamic_cast<const ClockEvent*>(event);
        if (event->code == session_event::kSimulationStep) {
            ++steps;
            // An event of another type leaves -1 here, which no test expects as a duration.
            stepDuration = clock ? clock->value : -1;
            if (onStep) onStep(steps);
        } else if (event->code == session_event::kGameTimeAdvanced) {
            gameSeconds += clock ? clock->value : 0;
        } else if (event->code == session_event::kRealTimeElapsed) {
            realSeconds += clock ? clock->value : 0;
        }
        return 1;
    }
    int steps = 0;
    Real stepDuration = 0;
    float gameSeconds = 0;
    float realSeconds = 0;
    // Called from inside the dispatch of a step, so a test can act in the middle of a slice. A
    // plain function pointer takes lambdas without captures.
    void (*onStep)(int) = nullptr;
};

struct ClockTest : SessionTest {
    void SetUp() override {
        SessionTest::SetUp();
        StartRunningGame({1, 2});
        for (const std::uint32_t code : {session_event::kSimulationStep, session_event::kGameTimeAdvanced,
                                         session_event::kRealTimeElapsed}) {
            NetRegisterHandler(code, 0, &events, kGameRecord);
        }
        Advance(0);  // the first update only takes the time
    }
    // One call is one Update, however large ms is, so Advance(1000) tests a single long frame and
    // not many short ones.
    void Advance(std::uint32_t ms) {
        testing::FakeNowMs() += ms;
        session->Update(testing::FakeNow());
    }
    void GiveTurns(int count, std::uint16_t ms) {
        // A failed ASSERT leaves this helper, not the test that called it.
        for (int n = 0; n < count; ++n) ASSERT_TRUE(PostFromProvider(session_id::kTurn, Turn(ms)));
    }

    ClockEvents events;
};

TEST_F(ClockTest, WithoutTurnCreditNothingStepsAndTheBacklogIsCapped) {
    // Offers 12,500 ms in all without a single turn, so the backlog runs into its cap.
    for (int n = 0; n < 50; ++n) Advance(250);
    EXPECT_EQ(events.steps, 0);
    EXPECT_EQ(NetGetGameTime(), 0u);
    EXPECT_EQ(testing::NetSessionProbe::CollectedMs(*session), kMaxCollectedMs);
}

TEST_F(ClockTest, AHundredMillisecondTurnGivesFourSlices) {
    // The turn allows 100 ms, which is four slices of 25. At the default speed a slice has four
    // steps of 5 ms, so it moves the game by 20 ms and the four slices by 80. Of the 1000 ms that
    // passed, 900 stay collected.
    GiveTurns(1, 100);
    Advance(1000);
    EXPECT_EQ(events.steps, 4 * 4) << "four slices of four steps";
    EXPECT_EQ(NetGetGameTime(), 80u);
    EXPECT_EQ(testing::NetSessionProbe::CollectedMs(*session), 900u) << "the rest waits for the next turn";
    EXPECT_EQ(session->Record(kGameRecord).turnCredit, 0u);
    EXPECT_FLOAT_EQ(events.stepDuration, 0.005f);
    EXPECT_FLOAT_EQ(events.gameSeconds, 0.080f);
    EXPECT_FLOAT_EQ(events.realSeconds, 1.0f);
}

TEST_F(ClockTest, GameSpeedSetsTheStepsOfASlice) {
    struct Case {
        std::uint32_t index;
        int steps;
    };
    // Index 7 lies past the table and must act like index 2, with five steps.
    for (const Case c : {Case{0, 3}, Case{1, 4}, Case{2, 5}, Case{7, 5}}) {
        SCOPED_TRACE(c.index);
        NetSetGameSpeed(c.index);
        events.steps = 0;
        const std::uint32_t before = NetGetGameTime();
        // One turn of one slice; the clock has time to spare.
        GiveTurns(1, 25);
        Advance(100);
        EXPECT_EQ(events.steps, c.steps);
        EXPECT_EQ(NetGetGameTime() - before, 5u * static_cast<std::uint32_t>(c.steps));
    }
    EXPECT_EQ(session->GameSpeed(), 2u);
}

TEST_F(ClockTest, TheTimeMultiplier) {
    struct Case {
        std::int32_t value;
        std::uint32_t expected;
    };
    for (const Case c : {Case{20, 8}, Case{0, 1}, Case{-3, 1}, Case{5, 5}, Case{1, 1}}) {
        NetSetTimeMultiplier(c.value);
        EXPECT_EQ(NetGetTimeMultiplier(), c.expected) << c.value;
    }
    NetSetTimeMultiplier(3);
    NetToggleClockFreeze();
    ASSERT_TRUE(NetIsClockFrozen());
    NetSetTimeMultiplier(20);
    NetSetTimeMultiplier(0);
    EXPECT_EQ(NetGetTimeMultiplier(), 3u) << "frozen: nothing changes";
    GiveTurns(4, 100);
    // The update still takes note of the time while the clock is frozen, so these 500 ms are not
    // made up for after the freeze ends.
    Advance(500);
    EXPECT_EQ(events.steps, 0) << "a frozen clock collects nothing";
    NetToggleClockFreeze();
    // 3 times 50 ms is 150 ms, or six slices of 25; the 400 ms of waiting turns are more than
    // enough credit.
    Advance(50);
    EXPECT_EQ(events.steps, 6 * 4) << "50 ms three times over: six slices";
}

// Every look at the clock finds 30 ms more.
class SteppingClock final : public NetClock {
  public:
    std::uint32_t NowMs() override { return nowMs += 30; }
    std::uint32_t nowMs = 0;
};

TEST_F(ClockTest, FastForwardStopsAfterTwoHundredMilliseconds) {
    // The turns and the multiplied time both go far beyond seven slices, so the bound on real time
    // must be what ends the run.
    GiveTurns(40, 100);
    NetSetTimeMultiplier(8);
    SteppingClock clock;
    clock.nowMs = testing::FakeNow();
    NetClockPort::Install(clock);
    // RunSlices looks at the clock once at the start and once after a slice. After six slices it
    // has seen 180 ms pass, which is within the bound; after the seventh it is 210.
    session->Update(testing::FakeNow() + 500);
    EXPECT_EQ(events.steps, 7 * 4) << "the slice that passed 200 ms is the last";
    EXPECT_EQ(testing::NetSessionProbe::CollectedMs(*session), 0u) << "the rest is dropped";
    // The local clock is about to go out of scope, so the shared one has to be back before the
    // test ends.
    NetClockPort::Install(testing::FakeNetClock());
}

TEST_F(ClockTest, CatchUpFollowsTheTurnsWaiting) {
    GiveTurns(1, 100);
    Advance(10);
    EXPECT_FLOAT_EQ(testing::NetSessionProbe::CatchUpFactor(*session), 1.0f) << "no turn seen yet";
    // Set by hand, since the formula compares with the smoothed turn length and is skipped while
    // that is 0.
    testing::NetSessionProbe::SmoothedTurnMs(*session) = 100;
    GiveTurns(10, 100);
    // The turns in hand come to 1100 ms: (1100 - 150 - 10 - 100) / 100 is 8, and 8 + 3 is clamped
    // to index 6.
    Advance(100);
    EXPECT_FLOAT_EQ(testing::NetSessionProbe::CatchUpFactor(*session), kCatchUpFactors[6])
        << "a backlog speeds the clock up";
    // 10 ms at factor 1 and 100 ms at the top factor of 1.5 make 160 ms.
    EXPECT_NEAR(events.realSeconds, 0.160f, 1e-6f);

    // Starved: queued 0, credit 0 (the turns are spent), elapsed 100: (0 - 150 - c + 0 - 100) / 100.
    while (!session->Queue().Empty()) session->ProcessPending(true);
    // Handling the turns has turned them into credit, which must go too for the clock to count as
    // starved.
    session->Record(kGameRecord).turnCredit = 0;
    testing::NetSessionProbe::CollectedMs(*session) = 0;
    testing::NetSessionProbe::SmoothedTurnMs(*session) = 100;
    // With c at 0 the sum is -250. Divided by 100 it is cut to -2, and -2 + 3 gives index 1.
    Advance(100);
    EXPECT_FLOAT_EQ(testing::NetSessionProbe::CatchUpFactor(*session), kCatchUpFactors[1]);
}

TEST_F(ClockTest, APauseTakesEffectAfterTheSliceThatRuns) {
    events.onStep = [](int step) {
        // The second of four steps asks for the pause, so the slice has two more to run.
        if (step == 2) NetPauseGame(1, kGameRecord);
    };
    GiveTurns(1, 100);
    // The first slice steps; the other three find the game paused and just use up their 25 ms of
    // credit.
    Advance(100);
    EXPECT_EQ(events.steps, 4) << "the slice in which the pause came runs to its end";
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordPaused);
    EXPECT_EQ(session->Record(kGameRecord).turnCredit, 0u) << "credit is spent while paused";
    events.onStep = nullptr;
    EXPECT_FALSE(NetPauseGame(0, kGameRecord)) << "already paused";
    EXPECT_TRUE(NetResumeGame(kGameRecord));
    // One slice of credit after the resume adds four steps to the four from before.
    GiveTurns(1, 25);
    Advance(100);
    EXPECT_EQ(events.steps, 8);
}

TEST_F(ClockTest, ATimedPauseEndsWhenItsTurnTimeIsUsedUpOrEveryoneAnswers) {
    EventCounter ended;
    NetRegisterHandler(session_event::kTimedPauseEnded, 0, &ended, kGameRecord);
    EXPECT_FALSE(NetBeginTimedPause(1, kGameRecord)) << "not paused before";
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordPauseRequested);
    EXPECT_FALSE(NetResumeGame(kGameRecord)) << "a timed pause runs";
    // The pause is counted down by the turns handled, not by the clock, which is why no time is
    // advanced here. It lasts 80 turns of 100 ms, so 79 leave 100 ms.
    for (int n = 0; n < 79; ++n) {
        PostFromProvider(session_id::kTurn, Turn(100));
        session->ProcessPending(true);
    }
    EXPECT_EQ(session->Record(kGameRecord).timedPauseMs, 100u);
    PostFromProvider(session_id::kTurn, Turn(100));
    session->ProcessPending(true);
    EXPECT_EQ(ended.codes.size(), 1u);
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordRunning) << "it resumes what it paused";

    NetBeginTimedPause(1, kGameRecord);
    // The second pause is ended by the answers alone, with no turn handled. One answer out of two
    // must leave it running.
    NetAckTimedPause(0, 1, kGameRecord);
    EXPECT_EQ(ended.codes.size(), 1u) << "player 1 has not answered";
    NetAckTimedPause(1, 1, kGameRecord);
    EXPECT_EQ(ended.codes.size(), 2u);
    EXPECT_EQ(session->Record(kGameRecord).timedPauseMs, 0u);
}

TEST_F(ClockTest, WaitsOnPeersHoldTheClockUntilTheyEndOrTimeOut) {
    EventCounter acknowledged;
    NetRegisterHandler(session_event::kAcknowledged, 0, &acknowledged, kGameRecord);
    ConnectionRecord& game = session->Record(kGameRecord);
    game.ackList = {{2, 0}};
    // With credit to spare, the outstanding acknowledgement is the one thing that can stop the
    // steps.
    game.turnCredit = 1000;
    Advance(100);
    EXPECT_EQ(events.steps, 0) << "held";
    EXPECT_FLOAT_EQ(testing::NetSessionProbe::CatchUpFactor(*session), 0.0f);
    GiveTurns(1, 100);
    // The 100 ms of this update give four slices of four steps, although ackList is still not
    // empty.
    Advance(100);
    EXPECT_EQ(events.steps, 16) << "a queued turn releases the hold";
    while (!session->Queue().Empty()) session->ProcessPending(true);

    const int before = events.steps;
    // Stops short of the limit, so the list must still be there afterwards and one more second
    // must clear it.
    for (std::uint32_t held = 0; held + 1000 < net_limits::kAckTimeoutMs; held += 1000) Advance(1000);
    EXPECT_EQ(events.steps, before);
    EXPECT_EQ(acknowledged.codes.size(), 0u);
    Advance(1000);
    EXPECT_TRUE(game.ackList.empty()) << "given up";
    EXPECT_EQ(acknowledged.codes.size(), 1u);

    game.waitFlag = true;
    // Unlike the loop above, this one runs through the whole limit, so the flag has to be down
    // when it ends.
    for (std::uint32_t held = 0; held < net_limits::kWaitTimeoutMs; held += 1000) Advance(1000);
    EXPECT_FALSE(game.waitFlag);
    Advance(100);
    EXPECT_GT(events.steps, before) << "the clock runs again";
}

}  // namespace
}  // namespace tessera
