#include "ui/frontend/controls/screen_tooltip.h"

#include <gtest/gtest.h>

#include "ui/frames/frame.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/screen_manager.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

class ScreenTooltipTest : public testing::FrontEndFixture {
  protected:
    // A control at (left, bottom) of the given size.
    RefPtr<LayoutFrame> Control(const float left, const float bottom, const float width, const float height) {
        auto control = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(GetScreenManager(), 0, 0));
        SetFrameAbsolutePoint(*control, 6, left, bottom, false);
        SetFrameWidth(*control, width);
        SetFrameHeight(*control, height);
        UIRect rect;
        control->ComputeRect(rect);
        control->SetRect(rect);
        return control;
    }
    const FrameAnchor* Anchor(const FramePoint point) { return GetScreenTooltip()->Anchor(point); }
};

TEST_F(ScreenTooltipTest, ANullTextMakesNoTooltipAndOnlyItsOwnerHidesIt) {
    const auto control = Control(0.1f, 0.1f, 0.05f, 0.02f);
    ShowScreenTooltip(nullptr, control.Get());
    EXPECT_EQ(GetScreenTooltip(), nullptr);
    ShowScreenTooltip("Quit the game", control.Get());
    ASSERT_NE(GetScreenTooltip(), nullptr);
    EXPECT_TRUE(GetScreenTooltip()->IsVisible());
    const auto other = Control(0.3f, 0.1f, 0.05f, 0.02f);
    HideScreenTooltip(other.Get());
    EXPECT_TRUE(GetScreenTooltip()->IsVisible());
    HideScreenTooltip(control.Get());
    EXPECT_FALSE(GetScreenTooltip()->IsVisible());
}

// The program stops the frame runtime before the front end: a tooltip shown at some time must be
// gone when the screen manager shuts down, not left for the exit.
TEST_F(ScreenTooltipTest, AShownTooltipIsGoneWhenTheScreenManagerShutsDown) {
    const auto control = Control(0.1f, 0.1f, 0.05f, 0.02f);
    ShowScreenTooltip("Leave the game", control.Get());
    ASSERT_NE(GetScreenTooltip(), nullptr);
    DrainDeferredReleases();
    ShutdownScreenManager();
    EXPECT_EQ(GetScreenTooltip(), nullptr);
    EXPECT_EQ(DeferredReleaseCount(), 0u);
}

TEST_F(ScreenTooltipTest, TheBoxStaysInsideTheInterfaceSpace) {
    struct Case {
        float left, bottom;
        bool fitsRight, fitsAbove;
    };
    // A control ends at left + 0.05 and bottom + 0.02; the box is 0.1 by 0.03.
    for (const Case& c : {Case{0.1f, 0.1f, true, true}, Case{0.1f, 0.59f, true, false},
                          Case{0.77f, 0.1f, false, true}, Case{0.77f, 0.59f, false, false}}) {
        const auto control = Control(c.left, c.bottom, 0.05f, 0.02f);
        ShowScreenTooltip("A tip", control.Get());
        ScreenTooltipFrame& tooltip = *GetScreenTooltip();
        // The test has no fonts: the box is given its size.
        SetFrameWidth(tooltip, 0.1f);
        SetFrameHeight(tooltip, 0.03f);
        tooltip.PlaceBesideOwner();
        const float x = c.left + 0.05f + tooltip.GetWidth();
        UIRect box;
        ASSERT_TRUE(tooltip.ComputeRect(box));
        const float shift = c.fitsRight ? 0.0f : 0.8f - x;
        if (!c.fitsRight && !c.fitsAbove) {
            // Below and to the left of the control, moved left as well.
            EXPECT_NEAR(box.right, c.left + shift, 1e-5f);
            EXPECT_NEAR(box.top, c.bottom, 1e-5f);
        } else {
            EXPECT_NEAR(box.left, c.left + 0.05f + shift, 1e-5f);
            EXPECT_NEAR(box.top, c.fitsAbove ? c.bottom + 0.02f + tooltip.GetHeight() : 0.6f, 1e-5f);
        }
        if (!c.fitsRight && c.fitsAbove) {
            EXPECT_NEAR(box.right, 0.8f, 1e-5f);
        }
        HideScreenTooltip(control.Get());
    }
}

TEST_F(ScreenTooltipTest, BelowAWideControlAtTheTopRightTheBoxStopsAtTheLeftEdge) {
    // Ends at 0.75 and 0.61: no room right or above, and shifting left by 0.05 from the
    // control's left side would put a 0.1 box at -0.05.
    const auto control = Control(0.1f, 0.59f, 0.65f, 0.02f);
    ShowScreenTooltip("A tip", control.Get());
    ScreenTooltipFrame& tooltip = *GetScreenTooltip();
    SetFrameWidth(tooltip, 0.1f);
    SetFrameHeight(tooltip, 0.03f);
    tooltip.PlaceBesideOwner();
    UIRect box;
    ASSERT_TRUE(tooltip.ComputeRect(box));
    EXPECT_NEAR(box.left, 0.0f, 1e-5f);
    EXPECT_NEAR(box.right, 0.1f, 1e-5f);
    EXPECT_NEAR(box.top, 0.59f, 1e-5f);
}

TEST_F(ScreenTooltipTest, AControlShowsItsTooltipOnlyWithATextAndHidesOnlyItsOwn) {
    const auto button = RefPtr<TooltipButtonFrame>(new TooltipButtonFrame(GetScreenManager(), 0, 0));
    const auto control = RefPtr<TooltipControlFrame>(new TooltipControlFrame(GetScreenManager(), 0, 0));
    control->OnMouseEnter();
    EXPECT_EQ(GetScreenTooltip(), nullptr);
    button->SetTooltipText("Leave the game");
    button->OnMouseEnter();
    ASSERT_NE(GetScreenTooltip(), nullptr);
    EXPECT_TRUE(GetScreenTooltip()->IsVisible());
    control->OnMouseLeave();
    EXPECT_TRUE(GetScreenTooltip()->IsVisible());
    button->OnMouseLeave();
    EXPECT_FALSE(GetScreenTooltip()->IsVisible());
}

}  // namespace
}  // namespace tessera
