/*
 * Drives sliders with simulated mouse and key events and a few direct calls, and checks the value,
 * the fraction and the thumb's rect. The sliders run from 0 to 8 by 2, so small errors in mapping
 * a point show up as a wrong step. Slider() resolves the layout before it returns, because a press
 * maps to a value only once the track has a rect.
 */
#include "ui/frames/slider_frame.h"

#include <gtest/gtest.h>

#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// 0.4 long from x 0.1, 0.02 thick.
constexpr UIRect kTrack{0.1f, 0.1f, 0.12f, 0.5f};

class SliderTest : public testing::FrameFixture {
  protected:
    RefPtr<SliderFrame> Slider(const std::int32_t orientation = kSliderHorizontal) {
        auto slider = RefPtr<SliderFrame>::Adopt(SliderFrame::Create(root_.Get(), 0, 0));
        slider->SetMinimum(0.0f);
        slider->SetMaximum(8.0f);
        slider->SetStep(2.0f);
        slider->SetValue(0.0f, false);
        slider->SetOrientation(orientation);
        // The rects list bottom, left, top and right, so the vertical slider runs from y 0.1 to
        // 0.5.
        const UIRect rect = orientation == kSliderVertical ? UIRect{0.1f, 0.1f, 0.5f, 0.12f} : kTrack;
        SetFrameAbsolutePoint(*slider, 0, rect.left, rect.top, false);
        SetFrameAbsolutePoint(*slider, 8, rect.right, rect.bottom, true);
        ResolvePendingLayouts();
        return slider;
    }
    // Leaves the button down, so moves sent afterwards drag until the test sends a release.
    void PressAt(const float x, const float y) {
        MoveTo(x, y);
        Send(Mouse(kMouseDownEvent, x, y, 1, 1));
    }
};

TEST_F(SliderTest, APressAndADragSetTheValueAtThePointSnappedToTheStep) {
    const auto slider = Slider();
    PressAt(0.1f + 0.4f * 0.3f, 0.11f);
    // 30% of 8 is 2.4: the step of 2 makes it 2.
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    // 80% of 8 is 6.4, which snaps to 6.
    Send(Mouse(kMouseMoveEvent, 0.1f + 0.4f * 0.8f, 0.11f, 0, 1));
    EXPECT_FLOAT_EQ(slider->value(), 6.0f);
    // Past the end the value stays at the maximum.
    Send(Mouse(kMouseMoveEvent, 0.7f, 0.11f, 0, 1));
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    Send(Mouse(kMouseUpEvent, 0.7f, 0.11f, 1, 0));
    // With the button released, a move must leave the value alone.
    Send(Mouse(kMouseMoveEvent, 0.2f, 0.11f));
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    // A vertical slider measures from its bottom.
    const auto vertical = Slider(kSliderVertical);
    PressAt(0.11f, 0.1f + 0.4f * 0.75f);
    EXPECT_FLOAT_EQ(vertical->value(), 6.0f);
}

TEST_F(SliderTest, KeysAndTheWheelMoveTheValueByItsStep) {
    const auto slider = Slider();
    // The click gives the slider the focus for the keys below; at the left end it keeps the value
    // at 0.
    PressAt(0.1f, 0.11f);
    Send(Mouse(kMouseUpEvent, 0.1f, 0.11f, 1, 0));
    struct Step {
        std::uint32_t key;
        float value;
    };
    // 518 and 517 step up, 516 and 519 step down, 523 and 522 go to the ends. The second 518 and
    // the 519 step past an end and must stay there.
    for (const Step step : {Step{518, 2.0f}, Step{517, 4.0f}, Step{516, 2.0f}, Step{523, 8.0f}, Step{518, 8.0f},
                            Step{522, 0.0f}, Step{519, 0.0f}}) {
        Key(kKeyDownEvent, step.key);
        EXPECT_FLOAT_EQ(slider->value(), step.value) << step.key;
    }
    FrameMouseEvent wheel(kMouseWheelEvent);
    wheel.wheel = 240;
    // Two steps of 2 from the 0 the keys left, handled without sending the event through the frame
    // tree.
    slider->OnMouseCD(wheel);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
}

TEST_F(SliderTest, AnEmptyRangeAndTheThumbStayInside) {
    const auto slider = Slider();
    slider->SetMaximum(0.0f);
    // Both ends are 0 here, so dividing by the range would give NaN.
    EXPECT_EQ(slider->GetFraction(), 0.0f);
    EXPECT_FLOAT_EQ(slider->ValueAt(0.3f, 0.11f), 0.0f);
    slider->SetMaximum(8.0f);
    slider->SetValue(4.0f, false);
    ButtonFrame* const thumb = slider->GetThumbPart();
    // PreDraw anchors the thumb, and the layout must then resolve before its rect can be read.
    slider->PreDraw(0.0f, 0.0f, kTrack);
    ResolvePendingLayouts();
    UIRect rect;
    ASSERT_TRUE(thumb->GetRect(rect));
    // Centred at the middle, as wide as the slider is thick.
    EXPECT_NEAR((rect.left + rect.right) * 0.5f, 0.3f, 1e-5f);
    EXPECT_NEAR(rect.Width(), 0.02f, 1e-5f);
    EXPECT_NEAR(rect.Height(), 0.02f, 1e-5f);
}

}  // namespace
}  // namespace tessera
