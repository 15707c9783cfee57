/*
 * Runs the frame tree through the screen layer on an OpenGL device: one drawn frame has to lay out
 * and release frames, the loading refresh has to reach the same update, and a stop has to leave
 * nothing behind. Tests that stop the layer themselves start it again before they end, so TearDown
 * finds one to stop.
 */
#include "ui/frames/frame_tree.h"

#include <gtest/gtest.h>

#include "base/loading_refresh.h"
#include "gfx/device_facade.h"
#include "gfx/display_mode.h"
#include "gfx/screen_layers.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/layout_frame.h"
#include "ui/frames/pending_layouts.h"
#include "ui/frames/root_frame.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

class FrameTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDeviceFacade();
        // A failed device ends SetUp here, so the layer is not started without one.
        ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
        StartFrameLayer();
    }
    void TearDown() override {
        StopFrameLayer();
        ResetDeviceFacade();
    }
};

TEST_F(FrameTreeTest, TheInterfaceLayerLaysOutFramesAnchoredToTheScreenRoot) {
    LayoutFrame* const root = GetInterfaceRoot();
    ASSERT_NE(root, nullptr);
    UIRect rect;
    ASSERT_TRUE(root->GetRect(rect));
    EXPECT_EQ(rect, (UIRect{0.0f, 0.0f, kInterfaceHeight, kInterfaceWidth}));

    const auto panel = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(root, 0, 0));
    // Point 4 is the centre. The root's centre is (0.4, 0.3), so a panel of 0.2 by 0.1 spans 0.3
    // to 0.5 across and 0.25 to 0.35 up once the drawn frame has resolved its layout.
    SetFramePoint(*panel, 4, *root, 4, 0, 0, false);
    SetFrameWidth(*panel, 0.2f);
    SetFrameHeight(*panel, 0.1f);
    EXPECT_FALSE(panel->IsRectValid());
    RenderFrame(0, nullptr);
    ASSERT_TRUE(panel->GetRect(rect));
    EXPECT_NEAR(rect.left, 0.3f, 1e-6f);
    EXPECT_NEAR(rect.right, 0.5f, 1e-6f);
    EXPECT_NEAR(rect.bottom, 0.25f, 1e-6f);
    EXPECT_NEAR(rect.top, 0.35f, 1e-6f);

    // A closed frame goes at the next drawn frame.
    panel->Close(true);
    // One reference is the test's own; the other waits for the drain in the next update.
    EXPECT_EQ(panel->RefCount(), 2);
    RenderFrame(0, nullptr);
    EXPECT_EQ(panel->RefCount(), 1);
    EXPECT_TRUE(root->children().empty());
}

TEST_F(FrameTreeTest, TheLoadingScreenRefreshUpdatesTheTree) {
    ASSERT_FALSE(LoadingRefreshPort::IsDefault());
    const auto frame = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(GetInterfaceRoot(), 0, 0));
    SetFrameAllPoints(*frame, *GetInterfaceRoot(), true);
    // Reaches the update through the installed hooks, with no drawn frame involved.
    GetLoadingRefreshHooks().UpdateFrames(0.25f);
    EXPECT_TRUE(frame->IsRectValid());
    StopFrameLayer();
    EXPECT_TRUE(LoadingRefreshPort::IsDefault());
    StartFrameLayer();
}

TEST_F(FrameTreeTest, StoppingClosesTheTreeAndEmptiesTheQueue) {
    const auto frame = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(GetInterfaceRoot(), 0, 0));
    SetFrameAbsolutePoint(*frame, 0, 0.1f, 0.2f, true);
    EXPECT_EQ(PendingLayoutCount(), 1u);
    StopFrameLayer();
    EXPECT_EQ(GetInterfaceRoot(), nullptr);
    EXPECT_EQ(PendingLayoutCount(), 0u);
    EXPECT_EQ(frame->parent(), nullptr);
    EXPECT_EQ(frame->RefCount(), 1) << "only this test holds it now";
    StartFrameLayer();
}

}  // namespace
}  // namespace tessera
