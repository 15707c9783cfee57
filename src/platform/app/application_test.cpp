#include "platform/app/application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/app/frame_events.h"
#include "platform/app/host_args.h"
#include "platform/objects/event_dispatch.h"

namespace tessera::platform::app {
namespace {

using objects::AsLibraryEvent;
using objects::Event;

// What the callbacks saw, in order: "start", "time", "timer", "draw", "quit?", "stop".
struct Trace {
    std::vector<std::string> steps;
    int startResult = 1;
    int quitAnswer = 1;
    int quitRequests = 0;
    std::vector<float> elapsed;
    // Signals to raise in the draw step of the given frames (1-based).
    std::vector<std::pair<std::uint32_t, int>> signalsAt;
    std::uint32_t requestQuitAt = 0;
    int signalInStart = 0;  // raised inside the start callback when not 0
    int drawCount = 0;

    int Count(const std::string& step) const {
        int n = 0;
        for (const auto& s : steps) n += s == step ? 1 : 0;
        return n;
    }
};
Trace* gTrace = nullptr;

int OnStart() {
    gTrace->steps.push_back("start");
    if (gTrace->signalInStart != 0) std::raise(gTrace->signalInStart);
    return gTrace->startResult;
}
int OnStop() {
    gTrace->steps.push_back("stop");
    return 1;
}
int OnQuit(void* context) {
    EXPECT_EQ(context, gTrace);
    gTrace->steps.push_back("quit?");
    ++gTrace->quitRequests;
    return gTrace->quitAnswer;
}
int OnTime(std::int32_t, Event* event) {
    const auto* library = AsLibraryEvent(event);
    EXPECT_NE(library, nullptr);
    gTrace->steps.push_back("time");
    gTrace->elapsed.push_back(library != nullptr ? library->Float(0) : -1.0f);
    return 1;
}
void OnTimers(std::uint32_t) {
    gTrace->steps.push_back("timer");
}
int OnDraw(std::int32_t, Event*) {
    gTrace->steps.push_back("draw");
    const auto frame = static_cast<std::uint32_t>(++gTrace->drawCount);
    for (const auto& [at, signal] : gTrace->signalsAt) {
        if (at == frame) std::raise(signal);
    }
    if (gTrace->requestQuitAt == frame) RequestApplicationQuit();
    return 1;
}

class ApplicationLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetApplicationFramework();
        objects::ResetLibraryEventTable();
        gTrace = &trace;
        ASSERT_TRUE(objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, OnTime));
        ASSERT_TRUE(objects::RegisterLibraryEventHandler(objects::kLibraryEventDrawFrame, OnDraw));
        SetFrameTimerRunner(OnTimers);
        RegisterApplication(MakeAppTag("game"), nullptr);
        RegisterStartStopCallbacks(1, OnStart, OnStop, 1, 3);
        SetQuitRequestHandler(OnQuit, &trace);
    }
    void TearDown() override {
        objects::ResetLibraryEventTable();
        ResetApplicationFramework();
        gTrace = nullptr;
    }

    // Start, n frames, stop; with `asked` the quit handler is asked before the stop (a frame
    // limit ends the loop as a close request).
    static std::vector<std::string> Frames(int n, bool asked = false) {
        std::vector<std::string> steps{"start"};
        for (int i = 0; i < n; ++i) steps.insert(steps.end(), {"time", "timer", "draw"});
        if (asked) steps.push_back("quit?");
        steps.push_back("stop");
        return steps;
    }

    Trace trace;
};

TEST_F(ApplicationLoopTest, StartRunsBeforeTheFramesAndStopAfterThem) {
    for (const int frames : {0, 1, 3}) {
        trace = Trace{};
        SetFrameLimit(frames);
        EXPECT_TRUE(RunApplicationLoop());
        EXPECT_EQ(trace.steps, Frames(frames, true)) << frames << " frames";
        EXPECT_EQ(GetFrameNumber(), static_cast<std::uint32_t>(frames));
    }
    for (const float elapsed : trace.elapsed) {
        EXPECT_GE(elapsed, 0.0f);
        EXPECT_LT(elapsed, 1.0f);
    }
}

TEST_F(ApplicationLoopTest, FramesOptionOfTheCommandLineEndsTheLoopAfterExactlyNFrames) {
    char program[] = "tessera";
    char frames[] = "-frames";
    char five[] = "5";
    char* argv[] = {program, frames, five, nullptr};
    HostArgs args{3, argv};
    RegisterApplication(MakeAppTag("game"), &args);
    EXPECT_TRUE(RunApplicationLoop());
    EXPECT_EQ(trace.steps, Frames(5, true));
}

TEST_F(ApplicationLoopTest, AFrameLimitRefusedByTheHandlerRunsOnUntilTheThirdRequest) {
    struct Case {
        int refusals;  // answers 0 before the handler allows
        int frames;    // drawn in all
        int asked;
    };
    // The limit of 2 asks after frame 2, then after each further frame; the third request quits
    // without asking.
    for (const Case c : {Case{0, 2, 1}, Case{1, 3, 2}, Case{5, 4, 2}}) {
        trace = Trace{};
        int answers = c.refusals;
        SetQuitRequestHandler(
            [](void* context) {
                int& left = *static_cast<int*>(context);
                ++gTrace->quitRequests;
                return left-- > 0 ? 0 : 1;
            },
            &answers);
        SetFrameLimit(2);
        ASSERT_TRUE(RunApplicationLoop());
        EXPECT_EQ(trace.drawCount, c.frames) << c.refusals << " refusals";
        EXPECT_EQ(trace.quitRequests, c.asked) << c.refusals << " refusals";
        EXPECT_EQ(trace.steps.back(), "stop");
    }
}

TEST_F(ApplicationLoopTest, FailedStartRunsNoFrameButStillTheStopCallback) {
    trace.startResult = 0;
    SetFrameLimit(3);
    EXPECT_FALSE(RunApplicationLoop());
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(ApplicationLoopTest, FramesArePacedAtSixtyPerSecondAndTimedFromTheLoopStart) {
    // A frame clock left far behind (a long start-up) must not show up as the first frame's time.
    SetFrameClock(GetTimeMs() - 5000);
    SetFrameLimit(7);
    const std::uint32_t before = GetTimeMs();
    ASSERT_TRUE(RunApplicationLoop());
    // Six waits of 1/60 s lie between the first and the seventh frame, whose time is the clock.
    EXPECT_GE(GetFrameClock() - before, 95u);
    ASSERT_EQ(trace.elapsed.size(), 7u);
    // Well under the 5 s the clock was left behind, with room for a loaded machine's scheduling.
    EXPECT_LT(trace.elapsed[0], 1.0f);
    for (std::size_t i = 1; i < trace.elapsed.size(); ++i) {
        EXPECT_GE(trace.elapsed[i], 0.015f) << "frame " << i + 1;
    }
}

TEST_F(ApplicationLoopTest, RequestedQuitEndsTheLoopWithoutAskingTheHandler) {
    trace.requestQuitAt = 2;
    SetFrameLimit(100);
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(trace.steps, Frames(2));
}

int StartThatAsksToQuit() {
    gTrace->steps.push_back("start");
    RequestApplicationQuit();
    return 1;
}

TEST_F(ApplicationLoopTest, QuitAskedDuringStartEndsTheLoopBeforeTheFirstFrame) {
    RegisterStartStopCallbacks(1, StartThatAsksToQuit, OnStop, 1, 3);
    SetFrameLimit(100);
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(trace.steps, Frames(0));
    // The request is used up: the next run goes on until its limit.
    RegisterStartStopCallbacks(1, OnStart, OnStop, 1, 3);
    trace = Trace{};
    SetFrameLimit(2);
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(trace.steps, Frames(2, true));
}

class CloseSignalTest : public ApplicationLoopTest, public ::testing::WithParamInterface<int> {};

TEST_P(CloseSignalTest, AllowedSignalEndsTheLoopThroughTheStopCallback) {
    trace.signalsAt = {{2, GetParam()}};
    SetFrameLimit(100);
    ASSERT_TRUE(RunApplicationLoop());
    std::vector<std::string> expected = Frames(2);
    expected.insert(expected.end() - 1, "quit?");
    EXPECT_EQ(trace.steps, expected);
}

TEST_P(CloseSignalTest, RefusedSignalKeepsTheLoopRunning) {
    trace.quitAnswer = 0;
    trace.signalsAt = {{2, GetParam()}, {4, GetParam()}};
    trace.requestQuitAt = 6;
    SetFrameLimit(100);
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(trace.quitRequests, 2);
    EXPECT_EQ(trace.drawCount, 6);
    EXPECT_EQ(trace.steps.back(), "stop");
}

TEST_P(CloseSignalTest, ThirdSignalQuitsEvenWhenTheHandlerRefuses) {
    trace.quitAnswer = 0;
    trace.signalsAt = {{1, GetParam()}, {2, GetParam()}, {3, GetParam()}};
    SetFrameLimit(100);
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(trace.quitRequests, 2);
    EXPECT_EQ(trace.drawCount, 3);
    EXPECT_EQ(trace.steps.back(), "stop");
}

// A Ctrl-C while the game starts must not kill it half-started: it is a close request that the
// loop acts on after the start, through the quit handler and the stop order.
TEST_P(CloseSignalTest, ASignalDuringTheStartIsACloseRequest) {
    trace.signalInStart = GetParam();
    SetFrameLimit(100);
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(trace.quitRequests, 1);
    EXPECT_LE(trace.drawCount, 1);
    EXPECT_EQ(trace.steps.front(), "start");
    EXPECT_EQ(trace.steps.back(), "stop");
}

INSTANTIATE_TEST_SUITE_P(Interrupt, CloseSignalTest, ::testing::Values(SIGINT));

// The system's terminate (a shutdown, a service manager) waits for no answer: a game's quit
// question would keep the program up until it is killed. It still ends through the stop order,
// also when it comes during the start.
TEST_F(ApplicationLoopTest, ATerminateSignalEndsTheLoopWithoutAskingTheHandler) {
    trace.quitAnswer = 0;
    trace.signalsAt = {{2, SIGINT}, {3, SIGTERM}};
    SetFrameLimit(100);
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(trace.quitRequests, 1) << "only the interrupt asks";
    EXPECT_EQ(trace.drawCount, 3);
    EXPECT_EQ(trace.steps.back(), "stop");

    trace = Trace{};
    trace.quitAnswer = 0;
    trace.signalInStart = SIGTERM;
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(trace.steps, Frames(0));
}

int gFailAtFrame = 0;
int FailTheStartAtAFrame(std::int32_t, Event*) {
    if (gTrace->drawCount == gFailAtFrame) RequestApplicationQuitAfterFailedStart();
    return 1;
}

// A start that goes on in the first frames (the command line's game) can still fail the run: the
// loop ends through the stop order and reports a failed start; the next run starts afresh.
TEST_F(ApplicationLoopTest, AStartThatFailsInAFrameEndsTheLoopAsAFailedStart) {
    ASSERT_TRUE(objects::RegisterLibraryEventHandler(objects::kLibraryEventDrawFrame, FailTheStartAtAFrame));
    gFailAtFrame = 2;
    SetFrameLimit(100);
    EXPECT_FALSE(RunApplicationLoop());
    EXPECT_EQ(trace.steps, Frames(2));

    trace = Trace{};
    gFailAtFrame = -1;
    SetFrameLimit(1);
    EXPECT_TRUE(RunApplicationLoop());
}

TEST_F(ApplicationLoopTest, SignalsGetTheirOldDispositionBackAfterTheLoop) {
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    SetFrameLimit(1);
    ASSERT_TRUE(RunApplicationLoop());
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(ApplicationLoopTest, WithoutAQuitHandlerASignalQuits) {
    SetQuitRequestHandler(nullptr, nullptr);
    trace.signalsAt = {{1, SIGINT}};
    SetFrameLimit(100);
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(trace.steps, Frames(1));
}

int gNestedResult = -1;
int StartThatRunsTheLoopAgain() {
    gNestedResult = RunApplicationLoop() ? 1 : 0;
    return 1;
}

TEST_F(ApplicationLoopTest, LoopRefusesToRunInsideItself) {
    RegisterStartStopCallbacks(1, StartThatRunsTheLoopAgain, OnStop, 1, 3);
    SetFrameLimit(1);
    ASSERT_TRUE(RunApplicationLoop());
    EXPECT_EQ(gNestedResult, 0);
    EXPECT_EQ(trace.Count("stop"), 1);
}

}  // namespace
}  // namespace tessera::platform::app
