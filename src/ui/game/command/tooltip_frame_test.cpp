/*
 * Checks what the command buttons' tooltips show and where they land, on live frames under the
 * fixture's root_. The first test fills one frame several times, so it also covers what a fill has
 * to clear from the one before. The placement test works in a fixed order: content, width, anchor,
 * PlaceAgainstAnchor, then ResolvePendingLayouts, and only then reads the rectangles. The last
 * test covers the description that the detailed frame adds.
 */
#include "ui/game/command/tooltip_frame.h"

#include <gtest/gtest.h>

#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_test_support.h"
#include "ui/frames/text_frame.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

class TooltipFrameTest : public testing::FrameFixture {
  protected:
    void TearDown() override {
        // The tooltip was created under root_, so its reference is let go before the fixture tears
        // down its own frames.
        tip_ = nullptr;
        FrameFixture::TearDown();
    }
    RefPtr<TooltipFrame> tip_;
};

TEST_F(TooltipFrameTest, CostsFillTheEntriesInOrderAndZeroValuesShowNone) {
    tip_ = RefPtr<TooltipFrame>::Adopt(TooltipFrame::Create(root_.Get()));
    tip_->Show();
    tip_->SetFullContent("Strike", "", nullptr, 0, 0, 7);
    ASSERT_EQ(tip_->shownEntries(), 1);
    EXPECT_EQ(tip_->entryKind(0), 3) << "the third cost in the first place, with its own image";
    EXPECT_EQ(tip_->costText(0)->GetText(false), "7");
    EXPECT_FALSE(tip_->costText(1)->IsVisible());
    EXPECT_FALSE(tip_->secondLine()->IsVisible());
    // One title, one cost row and one gap: 0.012 + 0.01 + 0.003 = 0.025.
    EXPECT_NEAR(tip_->contentHeight(), TooltipFrame::kTitleHeight + TooltipFrame::kIconSize + TooltipFrame::kRowGap,
                1e-6f)
        << "an empty second line leaves no gap";

    tip_->SetFullContent("Strike", "Hits hard", nullptr, 3, 4, 0);
    EXPECT_EQ(tip_->shownEntries(), 2);
    EXPECT_EQ(tip_->entryKind(0), 1);
    EXPECT_EQ(tip_->entryKind(1), 2);
    EXPECT_TRUE(tip_->secondLine()->IsVisible());

    // The value is 0, so the two entries left from the fill above have to go and none replaces
    // them.
    tip_->SetShortContent("Count", nullptr, 0);
    EXPECT_EQ(tip_->shownEntries(), 0);
    EXPECT_EQ(tip_->title()->GetText(false), "Count");
    tip_->SetShortContent(nullptr, nullptr, 5);
    EXPECT_EQ(tip_->title()->GetText(false), "Count") << "a null title changes nothing";
}

TEST_F(TooltipFrameTest, ATooltipOfAButtonAtTheRightEdgeMovesLeftToMeetIt) {
    struct Case {
        const char* name;
        float left;
        float top;
        bool above;
    };
    const Case cases[] = {
        {"room to the right", 0.3f, 0.2f, true},
        {"at the right edge", 0.77f, 0.2f, true},
        {"at the top-right corner", 0.77f, 0.6f, false},
    };
    for (const Case& c : cases) {
        auto anchor = Make(root_.Get(), "button", {c.top - 0.038f, c.left, c.top, c.left + 0.038f});
        tip_ = RefPtr<TooltipFrame>::Adopt(TooltipFrame::Create(root_.Get()));
        tip_->Show();
        tip_->SetFullContent("Title", "", nullptr, 0, 0, 0);
        // A fixed width makes the cases exact. The button at 0.3 ends at 0.338, so the tooltip
        // fits, ending at 0.438; the one at 0.77 ends at 0.808, so the tooltip would reach 0.908
        // and has to be pulled back to 0.8.
        SetFrameWidth(*tip_, 0.1f);
        tip_->SetAnchor(anchor.Get());
        tip_->PlaceAgainstAnchor();
        ResolvePendingLayouts();
        UIRect at;
        UIRect rect;
        ASSERT_TRUE(anchor->GetRect(at));
        ASSERT_TRUE(tip_->GetRect(rect)) << c.name;
        EXPECT_FALSE(tip_->layoutPending());
        EXPECT_LE(rect.right, TooltipFrame::kInterfaceRight + 1e-5f) << c.name;
        // This button's top is at 0.6, equal to kInterfaceTop, so there is no room above it.
        if (!c.above) {
            EXPECT_NEAR(rect.top, at.bottom, 1e-5f) << c.name << ": below the button, to its left";
            EXPECT_LT(rect.right, at.left) << c.name;
        } else if (at.right + 0.1f > TooltipFrame::kInterfaceRight) {
            EXPECT_NEAR(rect.right, TooltipFrame::kInterfaceRight, 1e-5f) << c.name;
        } else {
            EXPECT_NEAR(rect.left, at.right, 1e-5f) << c.name;
        }
        if (c.above) {
            EXPECT_NEAR(rect.bottom, at.top, 1e-5f) << c.name;
        }
        tip_->Close(false);
        anchor->Close(false);
    }
}

TEST_F(TooltipFrameTest, TheDetailedFrameAddsItsDescriptionBelowTheSecondLine) {
    auto detailed = RefPtr<DetailedTooltipFrame>::Adopt(DetailedTooltipFrame::Create(root_.Get()));
    detailed->Show();
    detailed->SetFullContent("Strike", "", "A long description", 0, 0, 0);
    EXPECT_TRUE(detailed->description()->IsVisible());
    EXPECT_EQ(detailed->shownEntries(), 0);
    // The same frame is filled again: the description shown before has to disappear, and the value
    // 2 becomes an entry of kind 0.
    detailed->SetShortContent("Strike", "", 2);
    EXPECT_FALSE(detailed->description()->IsVisible()) << "an empty description is hidden";
    EXPECT_EQ(detailed->shownEntries(), 1);
    EXPECT_EQ(detailed->entryKind(0), 0);
    detailed->Close(false);
}

}  // namespace
}  // namespace tessera
