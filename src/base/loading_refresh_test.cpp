/*
 * Drives the loading refresh with a hand-set clock, a fake device and fake frame calls. The
 * fixture installs both sets of hooks, which write what they are asked into one Recorder reached
 * through a global pointer. A test sets the time and whether the device can draw, calls the
 * refresh, and reads the records.
 */
#include "base/loading_refresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/graphics_hooks.h"
#include "platform/app/application.h"

namespace tessera {
namespace {

// A clock, a device and a frame runtime that record what the refresh asked of them.
struct Recorder {
    std::uint32_t now = 0;
    int canDraw = 1;
    int begun = 0;
    std::vector<int> presented;
    std::vector<float> updates;
    std::vector<std::string> texts;
};
// Points at the running test's recorder between SetUp and TearDown. The hooks use it without a
// null check, and since their methods are const they record through it and not in members of their
// own.
Recorder* gRecorder = nullptr;

struct RecordingRefresh final : LoadingRefreshHooks {
    std::uint32_t Now() const override { return gRecorder->now; }
    void UpdateFrames(const float seconds) const override { gRecorder->updates.push_back(seconds); }
    void SetTextFrameText(TextFrame*, const char* text) const override {
        // Builds a std::string from the pointer, so text must not be null here.
        gRecorder->texts.emplace_back(text);
    }
};

class LoadingRefreshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gRecorder = &recorder_;
        GraphicsServicePort::Install(graphics_);
        // The refresh state is static and outlives a test, so it is cleared both before and after
        // one.
        ResetLoadingRefreshState();
        LoadingRefreshPort::Install(hooks_);
    }
    void TearDown() override {
        ResetLoadingRefreshState();
        // Both ports are taken back before gRecorder is cleared, so the recording hooks are no
        // longer installed once the pointer is null.
        LoadingRefreshPort::TakeBack();
        GraphicsServicePort::TakeBack();
        gRecorder = nullptr;
    }
    Recorder recorder_;
    struct RecordingFrames final : GraphicsServiceHooks {
        int BeginFrame() const override {
            ++gRecorder->begun;
            return gRecorder->canDraw;
        }
        void PresentFrame(const int flags) const override { gRecorder->presented.push_back(flags); }
    } graphics_;
    RecordingRefresh hooks_;
};

TEST_F(LoadingRefreshTest, RefreshesOnlyAfterMoreThanTheInterval) {
    recorder_.now = 1000;
    ResetLoadingRefresh();
    EXPECT_EQ(GetLastLoadingRefresh(), 1000u);

    struct Step {
        std::uint32_t now;
        int canDraw;
        bool drawn;
    };
    const Step steps[] = {
        {1100, 1, false},  // 100 ms: too soon
        {1200, 1, false},  // exactly the interval is not more than it
        {1201, 0, false},  // due, but the device cannot draw: the refresh stays due
        {1250, 1, true},   // drawn with 250 ms elapsed
        {1300, 1, false}, {1451, 1, true},
    };
    for (const Step& step : steps) {
        recorder_.now = step.now;
        recorder_.canDraw = step.canDraw;
        // The count before the call lets a step see whether this call presented a frame, whatever
        // the earlier steps drew.
        const std::size_t before = recorder_.presented.size();
        RefreshLoadingScreen(200);
        EXPECT_EQ(platform::app::GetFrameClock(), step.now);  // set on every call
        EXPECT_EQ(recorder_.presented.size() - before, step.drawn ? 1u : 0u) << step.now;
        if (step.drawn) {
            EXPECT_EQ(GetLastLoadingRefresh(), step.now);
        }
    }
    EXPECT_EQ(recorder_.presented, (std::vector<int>{1, 1}));
    ASSERT_EQ(recorder_.updates.size(), 2u);
    // The failed attempt at 1201 didn't move the refresh time, so the first update spans 1000 to
    // 1250, 0.25 s. The second spans 1250 to 1451, 0.201 s.
    EXPECT_FLOAT_EQ(recorder_.updates[0], 0.25f);
    EXPECT_FLOAT_EQ(recorder_.updates[1], 0.201f);
}

TEST_F(LoadingRefreshTest, IntervalIsMeasuredAcrossTheClockWrap) {
    recorder_.now = 0xFFFFFF00u;
    ResetLoadingRefresh();
    // The difference is 0x100 up to the wrap plus 0x10 after it: 256 + 16.
    recorder_.now = 0x00000010u;  // 272 ms later
    RefreshLoadingScreen(200);
    ASSERT_EQ(recorder_.updates.size(), 1u);
    EXPECT_FLOAT_EQ(recorder_.updates[0], 0.272f);
}

TEST_F(LoadingRefreshTest, WithoutDeviceNothingIsDrawn) {
    GraphicsServicePort::TakeBack();
    recorder_.now = 5000;
    // 5000 ms against an interval of 0 is due, so what stops the drawing is BeginFrame giving 0.
    RefreshLoadingScreen(0);
    EXPECT_TRUE(recorder_.updates.empty());
    EXPECT_EQ(GetLastLoadingRefresh(), 0u);
}

TEST_F(LoadingRefreshTest, LoadingTextNeedsAFrame) {
    SetLoadingText("ignored");
    EXPECT_TRUE(recorder_.texts.empty());
    // The address serves as a non-null token. The recording hook ignores the frame, so it is not
    // read as a TextFrame.
    SetLoadingFrame(reinterpret_cast<TextFrame*>(&recorder_));
    SetLoadingText("Loading units");
    SetLoadingText(nullptr);
    EXPECT_EQ(recorder_.texts, (std::vector<std::string>{"Loading units", ""}));
}

}  // namespace
}  // namespace tessera
