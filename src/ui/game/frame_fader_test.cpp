/*
 * Drives a fader over real frames with a hand-set clock and checks the alpha it writes and the
 * codes its listener hears. Each test starts a fade, moves the shared time and polls or stops the
 * fader, so no test waits for real time. The fixture puts the time back to 100 before each test,
 * because the clock's value outlives the fixture.
 */
#include "ui/game/frame_fader.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/frames/frame.h"
#include "ui/game/game_test_clock.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

using testing::TestClock;
// A reference to the value TestClock returns, so assigning here moves the fader's time.
float& gNow = testing::TestNow();

// A frame that records the child events its faders send.
class ListenerFrame final : public Frame {
  public:
    ListenerFrame() : Frame(nullptr, 0, 0) {}
    int OnChildEvent(FrameEvent& event) override {
        heard.push_back(event.code);
        return 1;
    }
    // Codes in order of arrival with repeats kept, so a second notice for one fade would show.
    std::vector<std::uint32_t> heard;

  protected:
    // Protected, so a test cannot put one on the stack or delete it directly.
    ~ListenerFrame() override = default;
};

class FrameFaderTest : public ::testing::Test {
  protected:
    void SetUp() override { gNow = 100.0f; }
    void TearDown() override {
        target->Close(true);
        other->Close(true);
        listener->Close(true);
    }
    void TickAt(float now) {
        gNow = now;
        fader.Poll();
    }
    RefPtr<Frame> target = RefPtr<Frame>::Adopt(Frame::Create(nullptr, 0, 0));
    RefPtr<Frame> other = RefPtr<Frame>::Adopt(Frame::Create(nullptr, 0, 0));
    RefPtr<ListenerFrame> listener{new ListenerFrame()};
    FrameFader fader{&TestClock};
};

TEST_F(FrameFaderTest, AFadeStepsTheAlphaAndNotifiesAtItsEnd) {
    fader.FadeIn(target.Get(), 1.0f, listener.Get(), 25);
    // Half of the one second has passed: 255 * 0.5 = 127.5, expected as 127.
    TickAt(100.5f);
    EXPECT_EQ(target->alpha(), 127);
    TickAt(100.9f);
    EXPECT_TRUE(listener->heard.empty());
    TickAt(101.2f);
    EXPECT_EQ(target->alpha(), 255);
    EXPECT_EQ(fader.state(), FrameFader::kIdle);
    EXPECT_EQ(listener->heard, (std::vector<std::uint32_t>{25}));
}

TEST_F(FrameFaderTest, AFadeOutStoppedHalfwayLeavesAlphaZeroAndNotifies) {
    target->SetAlpha(255, true);
    fader.FadeOut(target.Get(), 2.0f, listener.Get(), 24);
    TickAt(101.0f);
    EXPECT_EQ(target->alpha(), 127);
    fader.Stop(true);
    EXPECT_EQ(target->alpha(), 0);
    EXPECT_EQ(listener->heard, (std::vector<std::uint32_t>{24}));
    // Stopped is stopped: no second word.
    fader.Stop(true);
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(FrameFaderTest, ANewFadeFinishesTheOldOneFirst) {
    fader.FadeOut(target.Get(), 1.0f, listener.Get(), 24);
    TickAt(100.3f);
    // The old fade is only 0.3 s into its second, yet its 24 must arrive now, and 26 must not.
    fader.FadeIn(other.Get(), 1.0f, listener.Get(), 26);
    EXPECT_EQ(target->alpha(), 0);
    EXPECT_EQ(listener->heard, (std::vector<std::uint32_t>{24}));
    EXPECT_EQ(fader.frame(), other.Get());
    EXPECT_EQ(fader.state(), FrameFader::kFadingIn);
}

TEST_F(FrameFaderTest, NoFrameOrNoDurationKeepsTheRunningFade) {
    fader.FadeIn(target.Get(), 1.0f, listener.Get(), 25);
    // Both refused calls must leave the running fade unfinished, or the listener would already
    // have heard 25.
    fader.FadeOut(nullptr, 1.0f, listener.Get(), 24);
    fader.FadeOut(other.Get(), 0.0f, listener.Get(), 24);
    EXPECT_EQ(fader.frame(), target.Get());
    EXPECT_EQ(fader.state(), FrameFader::kFadingIn);
    EXPECT_TRUE(listener->heard.empty());
    // Only the tick event is the fader's.
    EXPECT_EQ(fader.OnTimer(platform::objects::Event(7)), 0);
    // A clock before the start gives alpha 0 on a fade in.
    gNow = 99.0f;
    // Calls the tick directly, past Poll's interval check; elapsed time is -1 s, which unclamped
    // would give a negative alpha.
    EXPECT_EQ(fader.OnTimer(platform::objects::Event(0)), 1);
    EXPECT_EQ(target->alpha(), 0);
}

TEST_F(FrameFaderTest, DestroyingAFaderMidFadeSendsNoEvent) {
    {
        // The inner scope destroys this fader while the clock still stands at the fade's start.
        FrameFader local(&TestClock);
        local.FadeOut(target.Get(), 1.0f, listener.Get(), 24);
    }
    EXPECT_EQ(target->alpha(), 0);
    EXPECT_TRUE(listener->heard.empty());
}

}  // namespace
}  // namespace tessera
