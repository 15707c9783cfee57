#include "ui/frames/scroll_bar_frame.h"

#include <gtest/gtest.h>

#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// A vertical bar 0.02 wide and 0.3 high from y 0.1; its buttons and thumb are 0.02 long, so the
// thumb's centre travels from 0.13 + 0.01 to 0.38 - 0.01.
constexpr UIRect kBar{0.1f, 0.1f, 0.4f, 0.12f};
constexpr float kMiddleX = 0.11f;

class ScrollBarTest : public testing::FrameFixture {
  protected:
    void SetUp() override {
        FrameFixture::SetUp();
        bar_ = RefPtr<ScrollBarFrame>::Adopt(ScrollBarFrame::Create(root_.Get(), 0, 0));
        bar_->SetMinimum(0.0f);
        bar_->SetMaximum(10.0f);
        bar_->SetStep(1.0f);
        bar_->SetOrientation(kSliderVertical);
        bar_->SetValue(0.0f, false);
        bar_->GetThumbPart();
        bar_->GetButtonPart(kScrollDecreaseButton);
        bar_->GetButtonPart(kScrollIncreaseButton);
        SetFrameAbsolutePoint(*bar_, 0, kBar.left, kBar.top, false);
        SetFrameAbsolutePoint(*bar_, 8, kBar.right, kBar.bottom, true);
        // The first pass gives the buttons their length, the second places the thumb between them.
        for (int i = 0; i < 3; ++i) UpdateFrames(0.0f);
    }
    void TearDown() override {
        bar_ = nullptr;
        FrameFixture::TearDown();
    }
    static UIRect RectOf(LayoutFrame& frame) {
        UIRect rect;
        EXPECT_TRUE(frame.GetRect(rect));
        return rect;
    }
    static void ClickAt(const float x, const float y) {
        MoveTo(x, y);
        Send(Mouse(kMouseDownEvent, x, y, 1, 1));
        Send(Mouse(kMouseUpEvent, x, y, 1, 0));
    }

    RefPtr<ScrollBarFrame> bar_;
};

TEST_F(ScrollBarTest, TheButtonsSitAtTheEndsAndStepTheValue) {
    const UIRect decrease = RectOf(*bar_->GetButtonPart(kScrollDecreaseButton));
    const UIRect increase = RectOf(*bar_->GetButtonPart(kScrollIncreaseButton));
    // Values grow upwards: the decrease button at the bottom, the increase button at the top.
    EXPECT_NEAR(decrease.bottom, 0.1f, 1e-5f);
    EXPECT_NEAR(decrease.Height(), 0.02f, 1e-5f);
    EXPECT_NEAR(increase.top, 0.4f, 1e-5f);
    EXPECT_NEAR(increase.Width(), 0.02f, 1e-5f);
    ClickAt(kMiddleX, 0.39f);
    ClickAt(kMiddleX, 0.39f);
    EXPECT_FLOAT_EQ(bar_->value(), 2.0f);
    ClickAt(kMiddleX, 0.11f);
    EXPECT_FLOAT_EQ(bar_->value(), 1.0f);
    // Not below the minimum.
    ClickAt(kMiddleX, 0.11f);
    ClickAt(kMiddleX, 0.11f);
    EXPECT_FLOAT_EQ(bar_->value(), 0.0f);
    bar_->SetEnabled(false);
    ClickAt(kMiddleX, 0.39f);
    EXPECT_FLOAT_EQ(bar_->value(), 0.0f);
}

TEST_F(ScrollBarTest, TheThumbStaysInsideTheTrackAtBothEnds) {
    struct Case {
        float value;
        float bottom;
        float top;
    };
    for (const Case c : {Case{0.0f, 0.12f, 0.14f}, Case{10.0f, 0.36f, 0.38f}, Case{5.0f, 0.24f, 0.26f}}) {
        bar_->SetValue(c.value, false);
        UpdateFrames(0.0f);
        UpdateFrames(0.0f);
        const UIRect thumb = RectOf(*bar_->GetThumbPart());
        EXPECT_NEAR(thumb.bottom, c.bottom, 1e-5f) << c.value;
        EXPECT_NEAR(thumb.top, c.top, 1e-5f) << c.value;
    }
}

TEST_F(ScrollBarTest, APressOnTheTrackJumpsAndADragOfTheThumbKeepsItsGrip) {
    // The track's middle is value 5.
    ClickAt(kMiddleX, 0.25f);
    EXPECT_FLOAT_EQ(bar_->value(), 5.0f);
    UpdateFrames(0.0f);
    UpdateFrames(0.0f);
    // Gripped near its top edge, the thumb does not jump; moved by two steps' travel, it moves two.
    const float step = 0.24f / 10.0f;
    MoveTo(kMiddleX, 0.259f);
    Send(Mouse(kMouseDownEvent, kMiddleX, 0.259f, 1, 1));
    EXPECT_FLOAT_EQ(bar_->value(), 5.0f);
    Send(Mouse(kMouseMoveEvent, kMiddleX, 0.259f + 2.0f * step, 0, 1));
    EXPECT_FLOAT_EQ(bar_->value(), 7.0f);
    Send(Mouse(kMouseUpEvent, kMiddleX, 0.259f + 2.0f * step, 1, 0));
}

TEST_F(ScrollBarTest, FilesShowUnderTheBarAndOverTheThumb) {
    bar_->SetTrackFile("textures\\track.blp");
    bar_->SetThumbFile("textures\\thumb.blp");
    bar_->SetTrackFile("");
    EXPECT_EQ(bar_->trackFile(), "textures\\track.blp");
    const FileFrame* track = nullptr;
    for (const FramePtr& child : bar_->children()) {
        if (auto* const file = dynamic_cast<FileFrame*>(child.Get())) track = file;
    }
    ASSERT_NE(track, nullptr);
    // First among the bar's children, so the buttons and the thumb draw over it.
    EXPECT_EQ(bar_->children().front().Get(), track);
    EXPECT_EQ(track->mode(), kFileFrameImage);
    ASSERT_FALSE(bar_->GetThumbPart()->children().empty());
    const auto* const thumb = dynamic_cast<FileFrame*>(bar_->GetThumbPart()->children().front().Get());
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->fileName(), "textures\\thumb.blp");
}

}  // namespace
}  // namespace tessera
