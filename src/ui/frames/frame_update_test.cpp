/*
 * Drives UpdateFrames over small trees of tracing frames, which record their draw depths and count
 * their first updates. The tests pin down the two separate depth schemes (a step per visited frame
 * and a weighted slice), which frames the walk skips, and what still runs without a root or while
 * the interface is disabled.
 */
#include "ui/frames/frame_update.h"

#include <gtest/gtest.h>

#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

class FrameUpdateTest : public testing::FrameFixture {};

TEST_F(FrameUpdateTest, DepthsStepDownByOneOverTheFrameCountInPassOrder) {
    const auto a = Make(root_.Get(), "a", {0.1f, 0.1f, 0.2f, 0.2f});
    const auto b = Make(a.Get(), "b", {0.1f, 0.1f, 0.2f, 0.2f});
    const auto c = Make(root_.Get(), "c", {0.1f, 0.1f, 0.2f, 0.2f});
    UpdateFrames(0.1f);
    // Four frames give a step of 1/4, and b comes before c because a subtree is finished before
    // the next sibling starts. Quarters are exact in binary, so the floats can be compared for
    // equality.
    EXPECT_EQ(root_->depths, (std::vector<float>{0.0f}));
    EXPECT_EQ(a->depths, (std::vector<float>{-0.25f}));
    EXPECT_EQ(b->depths, (std::vector<float>{-0.5f}));
    EXPECT_EQ(c->depths, (std::vector<float>{-0.75f}));
    EXPECT_EQ(a->firstUpdates, 1);
    UpdateFrames(0.1f);
    EXPECT_EQ(a->firstUpdates, 1) << "the first update comes once";
}

TEST_F(FrameUpdateTest, DepthWeightsGiveSlicesAndChildrenComeFirst) {
    const auto a = Make(root_.Get(), "a", {0.1f, 0.1f, 0.2f, 0.2f});
    const auto b = Make(a.Get(), "b", {0.1f, 0.1f, 0.2f, 0.2f});
    // Two weights of 1 add up to 2: b takes 0 to 1 and a takes 1 to 2, which scale to the halves
    // expected below.
    a->SetDepthWeight(1.0f);
    b->SetDepthWeight(1.0f);
    UpdateFrames(0.0f);
    float nearValue = 0.0f;
    float farValue = 0.0f;
    GetFrameDepthRange(*a, nearValue, farValue);
    EXPECT_FLOAT_EQ(nearValue, 0.5f);
    EXPECT_FLOAT_EQ(farValue, 1.0f);
    GetFrameDepthRange(*b, nearValue, farValue);
    EXPECT_FLOAT_EQ(nearValue, 0.0f);
    EXPECT_FLOAT_EQ(farValue, 0.5f);
}

TEST_F(FrameUpdateTest, HiddenAndInvalidFramesAreSkippedAfterTheirTurn) {
    const auto hidden = Make(root_.Get(), "hidden", {0.1f, 0.1f, 0.2f, 0.2f});
    hidden->Hide();
    // Unlike the frames from Make, this one is given no rectangle, so it has no valid clip to pass
    // on.
    const auto clipping = testing::TracingFramePtr::Adopt(new testing::TracingFrame(root_.Get(), "clip", 0));
    clipping->AddRef();
    clipping->SetOwnStyle(kFrameStyleClipsChildren);
    clipping->AddStyle(kFrameStyleClipsChildren);
    const auto under = Make(clipping.Get(), "under", {0.1f, 0.1f, 0.2f, 0.2f});
    UpdateFrames(0.0f);
    EXPECT_TRUE(hidden->depths.empty());
    EXPECT_EQ(hidden->firstUpdates, 1) << "a hidden frame is visited once, without its draw hooks";
    EXPECT_TRUE(under->depths.empty()) << "an invalid clipping frame skips its subtree";
    EXPECT_EQ(clipping->firstUpdates, 0);
    UpdateFrames(0.0f);
    EXPECT_EQ(hidden->firstUpdates, 1);
}

TEST_F(FrameUpdateTest, WithoutARootOnlyLayoutsAndReleasesRun) {
    const auto a = Make(root_.Get(), "a", {0.1f, 0.1f, 0.2f, 0.2f});
    SetHoveredFrame(a.Get());
    root_->SetAsRoot(false);
    // Closing the hovered frame clears that role at once, without waiting for a pass.
    a->Close(true);
    EXPECT_EQ(GetFrameRoles().hovered, nullptr);
    const auto b = Make(root_.Get(), "b", {0.1f, 0.1f, 0.2f, 0.2f});
    SetHoveredFrame(b.Get());
    UpdateFrames(0.0f);
    EXPECT_EQ(DeferredReleaseCount(), 0u);
    EXPECT_EQ(GetFrameRoles().hovered, b.Get()) << "no root: the hovered frame stays";
    SetUIEnabled(0);
    b->Close(true);
    UpdateFrames(0.0f);
    EXPECT_EQ(DeferredReleaseCount(), 1u) << "a disabled interface does nothing";
    // The flag is static state that outlives the test body, so it is switched back on.
    SetUIEnabled(1);
}

}  // namespace
}  // namespace tessera
