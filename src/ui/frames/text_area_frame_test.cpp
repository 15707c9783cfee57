/*
 * Puts a text area with a font and a scroll bar into a test frame tree and checks how lines wrap,
 * which rows show and where the view starts. Appending or dropping lines only marks the area, and
 * its PreDraw does the wrapping, so the tests call UpdateTwice before they read the shown rows.
 * Scrolling by wheel or key moves topRow() at once.
 */
#include "ui/frames/text_area_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// Rows of 0.02 * 1.25: four fit the 0.1 high area.
constexpr UIRect kArea{0.1f, 0.1f, 0.2f, 0.3f};

class TextAreaTest : public testing::TextFrameFixture {
  protected:
    void SetUp() override {
        TextFrameFixture::SetUp();
        // The constructor adds no reference of its own, unlike SliderFrame::Create, so this
        // pointer takes one instead of adopting it.
        area_ = RefPtr<TextAreaFrame>(new TextAreaFrame(root_.Get(), 0, 0));
        area_->SetFont(text::testing::DemoFontPath().c_str(), 0.02f, 0);
        // Made before the first update, so the text's width leaves room for the bar from the
        // start.
        area_->GetScrollBarPart();
        PlaceAt(*area_, kArea);
        testing::UpdateTwice();
    }
    void TearDown() override {
        // Released before the base fixture tears down its own frames.
        area_ = nullptr;
        TextFrameFixture::TearDown();
    }
    std::vector<std::string> Shown() const { return RowTexts(area_->rows()); }
    void AppendNumbered(const int count) {
        for (int i = 1; i <= count; ++i) area_->AppendLine(("line " + std::to_string(i)).c_str());
        // One update after the last line, so all the new lines are wrapped together.
        testing::UpdateTwice();
    }

    RefPtr<TextAreaFrame> area_;
};

TEST_F(TextAreaTest, ALongLineWrapsAtTheTextsWidthWithoutLosingAWord) {
    const std::string line = "the quick brown fox jumps over the lazy dog again and again";
    area_->AppendLine(line.c_str());
    testing::UpdateTwice();
    const std::vector<std::string>& rows = area_->wrappedRows();
    ASSERT_GT(rows.size(), 1u);
    std::string joined;
    for (const std::string& row : rows) {
        EXPECT_FALSE(row.empty());
        EXPECT_NE(row.back(), ' ');
        // Wrap drops the blank at each break; putting one back must give the whole line again.
        joined += (joined.empty() ? "" : " ") + row;
    }
    EXPECT_EQ(joined, line);
    // Every shown row fits left of the scroll bar.
    UIRect rect;
    ASSERT_TRUE(area_->rows().RowFrame(0)->GetRect(rect));
    // The look's margin is 0 here, so a row ends exactly where the bar begins.
    EXPECT_NEAR(rect.right, kArea.right - kRowScrollBarWidth, 1e-5f);
    EXPECT_LE(area_->rows().RowFrame(0)->GetWidthOfChars(static_cast<std::int32_t>(rows[0].size())),
              rect.Width() + 1e-4f);
}

TEST_F(TextAreaTest, AppendedLinesScrollIntoViewUntilTheReaderScrollsUp) {
    AppendNumbered(6);
    EXPECT_EQ(area_->VisibleRows(), 4);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"line 3", "line 4", "line 5", "line 6"}));
    // The wheel scrolls back; a new line then leaves the view where it is.
    MoveTo(0.2f, 0.15f);
    FrameMouseEvent wheel = Mouse(kMouseWheelEvent, 0.2f, 0.15f);
    // Two rows back, from top 2 to 0, which also ends following.
    wheel.wheel = 240;
    Send(std::move(wheel));
    EXPECT_EQ(area_->topRow(), 0);
    area_->AppendLine("line 7");
    testing::UpdateTwice();
    EXPECT_EQ(Shown().front(), "line 1");
    // The scroll bar's bottom is the end again, and the view follows from there.
    area_->GetScrollBarPart()->SetValue(0.0f, true);
    // The bar's change event turned following on again, so this line must come into view.
    area_->AppendLine("line 8");
    testing::UpdateTwice();
    EXPECT_EQ(Shown().back(), "line 8");
}

TEST_F(TextAreaTest, KeysScrollAndTheLineLimitDropsTheOldest) {
    AppendNumbered(10);
    Send(Mouse(kMouseMoveEvent, 0.2f, 0.15f));
    UpdateFrames(0.0f);
    Send(Mouse(kMouseDownEvent, 0.2f, 0.15f, 1, 1));
    Send(Mouse(kMouseUpEvent, 0.2f, 0.15f, 1, 0));
    // The keys below reach the area only while it has the focus.
    ASSERT_TRUE(area_->HasStateBits(kControlFocused));
    // Ten rows with four visible make 6 the last top. A page is three rows, so Page Down goes from
    // 1 to 4 and then stops at 6 instead of 7.
    for (const auto& [key, top] : {std::pair{kKeyHome, 0}, {kKeyDown, 1}, {kKeyPageDown, 4}, {kKeyPageDown, 6},
                                   {kKeyUp, 5}, {kKeyPageUp, 2}, {kKeyEnd, 6}}) {
        Key(kKeyDownEvent, key);
        EXPECT_EQ(area_->topRow(), top) << key;
    }
    // End left the area following, so the new wrap moves the top from 6 to the new end, which is 0
    // because three rows fit.
    area_->SetMaxLines(3);
    testing::UpdateTwice();
    EXPECT_EQ(area_->lines(), (std::vector<std::string>{"line 8", "line 9", "line 10"}));
    EXPECT_EQ(area_->topRow(), 0);
    EXPECT_EQ(Shown().size(), 3u);
    area_->ClearLines();
    testing::UpdateTwice();
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace tessera
