/*
 * Checks the bar's clamping, its fraction and its value text. A fixture builds each bar under the
 * root frame, and the tests drive it through its setters and read the result back through the
 * getters. The last test calls FormatBarValue alone, without a bar.
 */
#include "ui/frames/value_bar_frame.h"

#include <gtest/gtest.h>

#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

class ValueBarTest : public testing::FrameFixture {
  protected:
    RefPtr<ValueBarFrame> Bar() { return RefPtr<ValueBarFrame>::Adopt(ValueBarFrame::Create(root_.Get(), 0, 0)); }
};

TEST_F(ValueBarTest, TheValueStaysWithinTheRange) {
    struct Case {
        float minimum, maximum, set, stored;
    };
    // In the last row 7 lies between the swapped ends, yet 5 is stored, because the maximum is
    // applied over the minimum.
    const Case cases[] = {
        {0, 100, 150, 100}, {0, 100, -5, 0}, {0, 100, 42.5f, 42.5f}, {10, 5, 7, 5} /* the maximum wins */,
    };
    for (const Case& test : cases) {
        const auto bar = Bar();
        bar->SetMinMax(test.minimum, test.maximum);
        bar->SetValue(test.set);
        EXPECT_FLOAT_EQ(bar->value(), test.stored) << test.minimum << ".." << test.maximum << " set " << test.set;
    }
}

TEST_F(ValueBarTest, NarrowingTheRangeClampsTheStoredValue) {
    const auto bar = Bar();
    EXPECT_FLOAT_EQ(bar->value(), 50.0f);
    // No SetValue follows, so the 5 can only come from SetMinMax clamping the starting 50.
    bar->SetMinMax(10, 5);
    EXPECT_FLOAT_EQ(bar->value(), 5.0f);
}

TEST_F(ValueBarTest, TheFractionIsZeroWhenTheRangeIsEmpty) {
    const auto bar = Bar();
    bar->SetMinMax(20, 60);
    bar->SetValue(30);
    // (30 - 20) / (60 - 20) = 0.25.
    EXPECT_FLOAT_EQ(bar->GetFraction(), 0.25f);
    // Equal ends would make the divisor 0; the bar must answer 0 instead of dividing.
    bar->SetMinMax(30, 30);
    EXPECT_EQ(bar->GetFraction(), 0.0f);
}

TEST_F(ValueBarTest, TheTextModeMovesTheNumbersBetweenTheBarAndItsTooltip) {
    const auto bar = Bar();
    bar->SetTextMode(2);
    TextFrame* const centred = bar->valueText();
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->parent(), bar.Get());
    EXPECT_EQ(bar->tooltip(), nullptr);
    EXPECT_EQ(centred->GetText(false), "50 / 100");
    // Rounding would still show 50, so this value tells cutting from rounding.
    bar->SetValue(49.9f);
    EXPECT_EQ(centred->GetText(false), "49 / 100");

    bar->SetTextMode(1);
    ASSERT_NE(bar->valueText(), nullptr);
    // A change of mode builds a new text frame, so a pointer taken from valueText() must be
    // fetched again after SetTextMode.
    EXPECT_NE(bar->valueText(), centred);
    EXPECT_EQ(bar->tooltip(), bar->valueText());
    // A minimum other than 0 switches the text to its three-number form.
    bar->SetMinMax(1, 100);
    bar->SetValue(20);
    EXPECT_EQ(bar->valueText()->GetText(false), "1 20 100");

    bar->SetTextMode(0);
    EXPECT_EQ(bar->valueText(), nullptr);
    EXPECT_EQ(bar->tooltip(), nullptr);
}

TEST(ValueBarText, TwoNumbersFromZeroThreeOtherwiseTowardZero) {
    EXPECT_EQ(FormatBarValue(0, 49.9f, 100), "49 / 100");
    EXPECT_EQ(FormatBarValue(1, 49.9f, 100), "1 49 100");
}

}  // namespace
}  // namespace tessera
