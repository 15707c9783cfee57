/*
 * Drives CameraPreview with hand-picked ticks and checks channel values, total time and the
 * running state. Play loads the steps, starts the channels from preset 0 with the target at the
 * origin, and starts the preview; each test then calls Advance itself. The first tick only starts
 * steps, so timed moves show their first change one tick later, while zero-length moves show at
 * once.
 */
#include "editor/app/views/camera_preview.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

// What an apply of a camera object gives: one move per channel, over the same time.
std::vector<CameraPreviewStep> ApplySteps(const CameraSetup& setup, const Vector3& target,
                                          const float seconds, const bool pan) {
    std::vector<CameraPreviewStep> steps;
    for (int channel = 0; channel < kCameraChannelCount; ++channel) {
        // Without pan the target's two channels and the height get no step at all, so they keep
        // their values.
        if (!pan && channel <= kChannelZOffset) continue;
        const float value = channel == kChannelTargetX   ? target.x
                            : channel == kChannelTargetY ? target.y
                                                         : SetupFieldValue(setup, channel);
        steps.push_back({kPreviewMoveTo, channel, value, seconds});
    }
    return steps;
}

class CameraPreviewTest : public ::testing::Test {
  protected:
    void Play(const std::vector<CameraPreviewStep>& steps) {
        // Load comes first because it resets the channels that SetFromSetup then fills.
        preview_.Load("Flyover", steps);
        preview_.SetFromSetup(GetCameraPreset(0), {0.0f, 0.0f, 0.0f});
        preview_.Start();
    }
    CameraPreview preview_;
};

TEST_F(CameraPreviewTest, TotalTimeIsTheWaitsPlusTheLongestStepAfterTheLast) {
    CameraSetup far = GetCameraPreset(5);
    std::vector<CameraPreviewStep> flyover = ApplySteps(far, {512.0f, 256.0f, 0.0f}, 2.0f, true);
    // The wait brings the total to 1 s and drops the 2 s of the apply; the 3 s move after it makes
    // 4 s.
    flyover.push_back({kPreviewWait, -1, 0.0f, 1.0f});
    flyover.push_back({kPreviewMoveTo, kChannelDistance, 3000.0f, 3.0f});
    struct Case {
        const char* name;
        std::vector<CameraPreviewStep> steps;
        float total;
    };
    const std::vector<Case> cases = {
        {"apply 2 s, wait 1 s, distance over 3 s", flyover, 4.0f},
        {"nothing", {}, 0.0f},
        {"a step before a wait counts through the wait",
         {{kPreviewMoveTo, kChannelRoll, 10.0f, 5.0f}, {kPreviewWait, -1, 0.0f, 1.0f}},
         1.0f},
        {"the longest of several",
         {{kPreviewReset, -1, 0.0f, 2.0f}, {kPreviewMoveTo, kChannelRoll, 5.0f, 0.5f}},
         2.0f},
    };
    for (const Case& c : cases) {
        // One preview serves all the cases, since each Load resets what the last one left.
        preview_.Load(c.name, c.steps);
        EXPECT_FLOAT_EQ(preview_.TotalTime(), c.total) << c.name;
        EXPECT_EQ(preview_.TriggerName(), c.name);
    }
}

TEST_F(CameraPreviewTest, TheFirstMoveRunsThroughTheWaitAndTheNextStartsAfterIt) {
    std::vector<CameraPreviewStep> steps = {{kPreviewMoveTo, kChannelRotation, 110.0f, 2.0f},
                                            {kPreviewWait, -1, 0.0f, 1.0f},
                                            {kPreviewMoveTo, kChannelDistance, 2650.0f, 2.0f}};
    Play(steps);
    // Tick 1 starts the move and the wait; nothing moves yet.
    preview_.Advance(0.5f);
    EXPECT_FLOAT_EQ(preview_.GetChannel(kChannelRotation), 90.0f);
    // The wait runs out over two ticks while the rotation moves at 10 degrees a second.
    preview_.Advance(0.5f);
    // The rotation passes 95 and reaches 100 here, as the wait goes from 1 s to 0.5 s to zero.
    preview_.Advance(0.5f);
    EXPECT_FLOAT_EQ(preview_.GetChannel(kChannelRotation), 100.0f);
    EXPECT_FLOAT_EQ(preview_.GetChannel(kChannelDistance), 1650.0f);
    // The wait is over: this tick starts the distance, which moves from the next one on.
    preview_.Advance(0.5f);
    EXPECT_FLOAT_EQ(preview_.GetChannel(kChannelDistance), 1650.0f);
    // The distance covers 1000 in 2 s, so one second adds 500 to 1650. The rotation was at 105
    // with 0.5 s left, and moves for only that part of the tick.
    preview_.Advance(1.0f);
    EXPECT_FLOAT_EQ(preview_.GetChannel(kChannelDistance), 2150.0f);
    EXPECT_FLOAT_EQ(preview_.GetChannel(kChannelRotation), 110.0f);
    // The tick limit makes a preview that never stops fail the check below instead of hanging the
    // test.
    for (int tick = 0; tick < 10 && preview_.IsRunning() != 0; ++tick) preview_.Advance(1.0f);
    EXPECT_EQ(preview_.IsRunning(), 0);
    EXPECT_FLOAT_EQ(preview_.GetSetup().distance, 2650.0f);
    EXPECT_FLOAT_EQ(preview_.GetSetup().rotation, 110.0f);
}

TEST_F(CameraPreviewTest, AnApplyWithoutPanLeavesTheTargetAndHeight) {
    CameraSetup setup = GetCameraPreset(4);
    setup.zOffset = 200.0f;
    Play(ApplySteps(setup, {1000.0f, -1000.0f, 0.0f}, 0.0f, false));
    // Setting the channels again after Start changes only their values; the steps are still
    // waiting for the first tick. A target other than the origin shows that the apply did not
    // touch it.
    preview_.SetFromSetup(GetCameraPreset(0), {64.0f, 32.0f, 0.0f});
    preview_.Advance(0.1f);
    EXPECT_EQ(preview_.GetTarget().x, 64.0f);
    EXPECT_EQ(preview_.GetTarget().y, 32.0f);
    EXPECT_EQ(preview_.GetSetup().zOffset, 0.0f);
    // The height of 200 was never sent, so it is taken out before the whole setups are compared.
    setup.zOffset = 0.0f;
    // Zero-length moves jump at once.
    EXPECT_EQ(preview_.GetSetup(), setup);
}

TEST_F(CameraPreviewTest, AJumpNeverCountsAsMovingSoThePreviewEndsOnTheNextTick) {
    Play({{kPreviewMoveTo, kChannelFieldOfView, 60.0f, 0.0f}});
    preview_.Advance(0.1f);
    EXPECT_FLOAT_EQ(preview_.GetChannel(kChannelFieldOfView), 60.0f);
    // The tick that started the jump counts as busy; the next finds no step and no moving channel.
    EXPECT_EQ(preview_.IsRunning(), 1);
    preview_.Advance(0.1f);
    EXPECT_EQ(preview_.IsRunning(), 0);
    // An empty preview stops on its first tick.
    Play({});
    preview_.Advance(0.1f);
    EXPECT_EQ(preview_.IsRunning(), 0);
}

TEST_F(CameraPreviewTest, ResetReturnsToTheDefaultViewAndRelativeMovesAdd) {
    CameraSetup start = GetCameraPreset(5);
    start.roll = 30.0f;
    // With no wait between them, both steps start on the same tick and run side by side.
    preview_.Load("back", {{kPreviewReset, -1, 0.0f, 1.0f}, {kPreviewMoveBy, kChannelTargetX, 100.0f, 1.0f}});
    preview_.SetFromSetup(start, {10.0f, 0.0f, 0.0f});
    preview_.Start();
    // A tick of zero length starts the steps without using up any time, so the next one plays
    // their full second.
    preview_.Advance(0.0f);
    preview_.Advance(1.0f);
    EXPECT_EQ(preview_.GetSetup(), GetCameraPreset(0));
    // The relative move adds 100 to the starting 10, and the reset does not pull the target back.
    EXPECT_FLOAT_EQ(preview_.GetTarget().x, 110.0f);
}

TEST_F(CameraPreviewTest, StepValuesTakeTheGameLimitsAndUnknownChannelsAreDropped) {
    preview_.Load("limits", {{kPreviewMoveTo, kChannelAngleOfAttack, 45.0f, 1.0f},
                             {kPreviewMoveTo, kChannelFarClip, 90000.0f, 1.0f},
                             {kPreviewMoveTo, kCameraChannelCount, 1.0f, 1.0f}});
    // The third step names the channel just past the last one and is dropped. The check has to
    // stop the test on failure, because the lines below index the steps.
    ASSERT_EQ(preview_.Steps().size(), 2u);
    // Clamping happens in Load, so the stored steps show it before any tick.
    EXPECT_EQ(preview_.Steps()[0].value, 270.0f);
    EXPECT_EQ(preview_.Steps()[1].value, 10000.0f);
    preview_.Reset();
    EXPECT_TRUE(preview_.Steps().empty());
    EXPECT_EQ(preview_.TotalTime(), 0.0f);
    EXPECT_TRUE(preview_.TriggerName().empty());
}

}  // namespace
}  // namespace tessera
