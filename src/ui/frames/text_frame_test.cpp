/*
 * Checks TextFrame against a real demo font: drawing, measuring, password mode, colours,
 * justification, scaling and finding characters. The fixture supplies the root frame, and Text
 * makes a child with a font and, unless told otherwise, a rectangle. Tests of sizes taken from the
 * text ask for an unplaced frame. Expected sizes are mostly compared with each other instead of
 * with fixed numbers, so they don't depend on the glyph widths of the font.
 */
#include "ui/frames/text_frame.h"

#include <gtest/gtest.h>

#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr UIRect kPlace{0.1f, 0.1f, 0.2f, 0.4f};

class TextFrameTest : public testing::TextFrameFixture {
  protected:
    RefPtr<TextFrame> Text(bool placed = true) {
        auto frame = RefPtr<TextFrame>::Adopt(TextFrame::Create(root_.Get(), 0, 0));
        frame->SetFont(text::testing::DemoFontPath().c_str(), 0.02f, 0);
        if (placed) PlaceAt(*frame, kPlace);
        return frame;
    }
};

TEST_F(TextFrameTest, ATextIsLaidOutAndDrawnThroughTheTextEngine) {
    const auto frame = Text();
    frame->SetText("Label");
    EXPECT_TRUE(frame->needsRebuild());
    // PreDraw comes first because it builds the text object; until then Draw has nothing to work
    // on.
    ASSERT_TRUE(frame->PreDraw(0.0f, 0.0f, kPlace));
    ASSERT_NE(frame->textObject(), nullptr);
    EXPECT_NE(frame->textObject()->GetTextBlock(), nullptr);
    frame->Draw();
    text::FlushDefaultTextGroup();
    EXPECT_FALSE(text::testing::RecordedDraws().empty());
}

TEST_F(TextFrameTest, WithoutATextNothingIsDrawnAndTheDefaultSizeIsMeasured) {
    const auto frame = Text(false);
    // A text is set first, so that null has something to clear.
    frame->SetText("x");
    frame->SetText(nullptr);
    EXPECT_FALSE(frame->HasText());
    EXPECT_FALSE(frame->PreDraw(0.0f, 0.0f, kPlace));
    EXPECT_EQ(frame->textObject(), nullptr);
    EXPECT_FLOAT_EQ(frame->GetWidth(), kDefaultTextSize);
    EXPECT_FLOAT_EQ(frame->GetHeight(), kDefaultTextSize);
}

TEST_F(TextFrameTest, AFrameWithoutASizeTakesTheSizeOfItsText) {
    const auto frame = Text(false);
    frame->SetText("A longer line of text");
    const float oneLine = frame->GetWidth();
    EXPECT_GT(oneLine, kDefaultTextSize);
    frame->SetText("A");
    EXPECT_LT(frame->GetWidth(), oneLine) << "a new text makes the cached width stale";
    // With this flag the height comes straight from the font height, which makes an exact
    // comparison possible.
    frame->SetTextFlags(kTextOneLine);
    EXPECT_FLOAT_EQ(frame->GetHeight(), frame->GetFontHeight());
}

TEST_F(TextFrameTest, PasswordModeShowsOneStarPerCharacter) {
    const auto frame = Text();
    frame->SetText("secret");
    frame->SetTextFlags(kTextPassword);
    EXPECT_EQ(frame->GetText(true), "******");
    // The mask is applied on reading, so the stored text stays as it was set and shows again once
    // the flag is cleared.
    EXPECT_EQ(frame->GetText(false), "secret");
    frame->ClearTextFlags(kTextPassword);
    EXPECT_EQ(frame->GetText(true), "secret");
}

TEST_F(TextFrameTest, TheControlStateChoosesTheColourWithTheFramesAlpha) {
    const auto frame = Text();
    frame->SetColor(0xFF204080u);
    // The expected colours below all have 0x80 in the top byte, although the colours set have 0xFF
    // there.
    frame->SetAlpha(0x80, false);
    EXPECT_EQ(frame->GetDisplayColor(), 0x80204080u);

    frame->SetEnabled(false);
    // 9 + 37 + 14: each weighted channel is rounded down on its own.
    EXPECT_EQ(frame->GetDisplayColor(), 0x803C3C3Cu);
    // A disabled colour of its own takes the place of the grey.
    frame->SetDisabledColor(0xFF112233u);
    EXPECT_EQ(frame->GetDisplayColor(), 0x80112233u);

    frame->SetEnabled(true);
    frame->SetHighlightColor(0xFFAABBCCu);
    frame->SetTextFlags(kTextHighlightUnderMouse);
    // The highlight colour and the flag are set, but the mouse isn't over the frame yet, so the
    // normal colour stays.
    EXPECT_EQ(frame->GetDisplayColor(), 0x80204080u);
    frame->SetStateBits(kControlUnderMouse);
    EXPECT_EQ(frame->GetDisplayColor(), 0x80AABBCCu);
}

// White gives 76 + 150 + 27 = 253, which is 0xFD, and pure red gives 76, which is 0x4C. The alpha
// passes through unchanged.
TEST(TextFrameGrey, EachChannelIsWeightedSeparately) {
    EXPECT_EQ(GreyOf(0xFFFFFFFFu), 0xFFFDFDFDu) << "the three weights round down on their own";
    EXPECT_EQ(GreyOf(0x00000000u), 0x00000000u);
    EXPECT_EQ(GreyOf(0x7FFF0000u), 0x7F4C4C4Cu);
}

TEST_F(TextFrameTest, JustificationCodesGiveTheEngineFlags) {
    struct Case {
        std::int32_t vertical, horizontal;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {0, 0, kFontAlignTop | kFontAlignLeft},
        {1, 1, kFontAlignMiddle | kFontAlignCenter},
        {2, 2, kFontAlignBottom | kFontAlignRight},
        {3, -1, 0},
    };
    const auto frame = Text();
    for (const Case& test : cases) {
        frame->SetJustifyA(test.vertical);
        frame->SetJustifyB(test.horizontal);
        EXPECT_EQ(frame->GetEngineFlags(), test.flags) << test.vertical << ", " << test.horizontal;
    }
    // The last case left both codes out of range, so no justification flags mix with the ones
    // checked here.
    frame->SetTextFlags(kTextOneLine | kTextShadow | 0x2000);
    EXPECT_EQ(frame->GetEngineFlags(), kFontSingleLine | kFontShadow | kFontNoLineBreakCodes);
}

}  // namespace
}  // namespace tessera

namespace tessera {
namespace {

TEST_F(TextFrameTest, DoublingTheScaleDoublesTheFontHeight) {
    const auto frame = Text();
    const float before = frame->GetFontHeight();
    frame->SetScale(2.0f);
    EXPECT_NEAR(frame->GetFontHeight(), 2.0f * before, 1e-4f);
    EXPECT_TRUE(frame->needsRebuild());
}

TEST_F(TextFrameTest, TheCharacterAtAPositionIsAskedOfTheDisplayedText) {
    const auto frame = Text();
    // Before a text is set both queries give 0, and the value pointer may be null.
    EXPECT_EQ(frame->GetCharIndexAt(0.05f, nullptr), 0);
    EXPECT_EQ(frame->GetWidthOfChars(3), 0.0f);
    frame->SetText("abcdef");
    const float three = frame->GetWidthOfChars(3);
    const float four = frame->GetWidthOfChars(4);
    ASSERT_GT(three, 0.0f);
    ASSERT_GT(four, three);
    float left = -1.0f;
    // A point halfway between the widths of three and four characters lies inside the fourth,
    // which has index 3 and starts where the first three end.
    EXPECT_EQ(frame->GetCharIndexAt((three + four) * 0.5f, &left), 3);
    EXPECT_NEAR(left, three, 0.002f);
    // Far past the end the answer is the text's length.
    EXPECT_EQ(frame->GetCharIndexAt(1.0f, &left), 6);
    // In password mode the stars are measured, not the text.
    frame->SetText("iiii");
    const float plain = frame->GetWidthOfChars(4);
    frame->SetTextFlags(kTextPassword);
    EXPECT_NE(frame->GetWidthOfChars(4), plain);
}

}  // namespace
}  // namespace tessera
