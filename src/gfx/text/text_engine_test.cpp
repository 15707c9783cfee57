/*
 * Checks the engine's entry points through the shared text fixture: viewport changes, pixel
 * rounding, measuring and breaking, and the recycling of blocks. The screen is steered through
 * TestClientRect, and the effects are read from the font's glyph table, the block counters and the
 * returned values. Most expectations rest on a font of height 0.05 on a 640 x 480 screen, which is
 * 24 pixels.
 */
#include "gfx/text/text_engine.h"

#include <gtest/gtest.h>

#include "gfx/device_facade.h"
#include "gfx/text/glyph_cache.h"
#include "gfx/text/text_test_fixture.h"

namespace tessera::text {
namespace {

using testing::TestClientRect;

class TextEngineFrontTest : public testing::TextEngineTest {};

// One cached glyph serves as the marker: it survives an update with the same rectangle and
// disappears when the font is rebuilt.
TEST_F(TextEngineFrontTest, ANewClientRectangleRebuildsEveryFontAndTheSameOneNothing) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(GlyphCache(*font, 'a'), nullptr);
    UpdateTextViewport();
    EXPECT_EQ(font->slotTable.size(), 1u);  // nothing rebuilt
    TestClientRect() = {0.0f, 0.0f, 240.0f, 320.0f};
    UpdateTextViewport();
    EXPECT_EQ(GetScreenPixelWidth(), 320);
    EXPECT_EQ(GetScreenPixelHeight(), 240);
    EXPECT_TRUE(font->slotTable.empty());
    // 0.05 x 240 = 12 pixels; back on the 480 pixel screen below it is 24 again.
    EXPECT_EQ(font->pixelSize, 12);
    // An empty rectangle is a 640 x 480 screen.
    TestClientRect() = {0.0f, 0.0f, 240.0f, 0.0f};
    UpdateTextViewport();
    EXPECT_EQ(GetScreenPixelWidth(), 640);
    EXPECT_EQ(GetScreenPixelHeight(), 480);
    EXPECT_EQ(font->pixelSize, 24);
}

TEST_F(TextEngineFrontTest, ScreenValuesRoundToWholePixelsHalfAwayFromZero) {
    const struct {
        float value;
        float pixels;
    } cases[] = {{0.0f, 0.0f}, {0.5f / 640, 1.0f}, {-0.5f / 640, -1.0f}, {0.49f / 640, 0.0f}, {10.4f / 640, 10.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToPixelsX(false, c.value), c.pixels) << c.value;
        EXPECT_EQ(ToPixelsX(false, -c.value), -c.pixels) << c.value;
    }
    EXPECT_EQ(ToPixelsX(true, 0.123f), 0.123f);
    EXPECT_EQ(ToPixelsY(false, 0.05f), 24.0f);
}

TEST_F(TextEngineFrontTest, CountingAndBreakingFollowTheLinesOfALayout) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    const char* const five = "a|nb|nc|nd|ne";
    EXPECT_FLOAT_EQ(GetTextHeight(font, five, 0.05f, 1.0f, 0.0f, 0), 5 * 0.05f);
    EXPECT_FLOAT_EQ(GetTextHeight(font, five, 0.05f, 1.0f, 0.0f, kTextSingleLine), 0.05f);
    // With the breaks removed first it is one line.
    EXPECT_FLOAT_EQ(GetTextHeight(font, five, 0.05f, 1.0f, 0.0f, 0x400), 0.05f);
    int offsets[5] = {};
    // The text has five lines, but maxLines stops the count, and the writes to offsets, at two.
    EXPECT_EQ(BreakTextLines(font, five, 14, 0.05f, 1.0f, offsets, 2, 0.0f, 0), 2);
    EXPECT_EQ(BreakTextLines(font, "", 1, 0.05f, 1.0f, offsets, 2, 0.0f, 0), 0);
    EXPECT_EQ(BreakTextLines(font, five, 14, 0.0f, 1.0f, offsets, 2, 0.0f, 0), 0);
    float width = 0.0f;
    // The color code takes 10 of the 13 bytes, which leaves three characters to count.
    EXPECT_EQ(FitText(font, "|cFF00FF00abc", 0.05f, 1.0f, 13, &width, 0.0f, 0), 3);
    EXPECT_GT(width, 0.0f);
    // The character under a position: each position inside a character's span names it, past the
    // end the count, and the answered left edge is the width of the characters before it.
    float whole = 0.0f;
    MeasureText(font, "abcd", 4, 0.05f, &whole, 0.0f, 0);
    float left = -1.0f;
    EXPECT_EQ(FindCharAtPosition(font, "abcd", -0.1f, 0.05f, 4, &left, 0.0f, 0), 0);
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(FindCharAtPosition(font, "abcd", whole * 2.0f, 0.05f, 4, &left, 0.0f, 0), 4);
    // If the four characters were equally wide, 0.6 of the whole would lie 2.4 characters in, so
    // two are wholly before it and the answer is index 2.
    const int inside = FindCharAtPosition(font, "abcd", whole * 0.6f, 0.05f, 4, &left, 0.0f, 0);
    EXPECT_EQ(inside, 2);
    float firstTwo = 0.0f;
    FitText(font, "abcd", 0.05f, whole * 0.6f, 4, &firstTwo, 0.0f, 0);
    EXPECT_FLOAT_EQ(left, firstTwo);
    // The null font is caught in FitText, to which FindCharAtPosition forwards.
    EXPECT_EQ(FindCharAtPosition(nullptr, "abcd", 0.5f, 0.05f, 4, &left, 0.0f, 0), 0);
    // Null fonts and blocks are accepted everywhere.
    MeasureText(nullptr, "abc", 3, 0.05f, &width, 0.0f, 0);
    EXPECT_EQ(width, 0.0f);
    DrawTextBlock(nullptr);
    EXPECT_EQ(GetTextBlockHeight(nullptr), 0.0f);
    EXPECT_EQ(RebuildTextBlock(nullptr), nullptr);
    EXPECT_EQ(GetTextFontFlags(nullptr), 0u);
}

// Follows one block through destroy and reuse, then checks that an immediate draw changes neither
// the live count nor the font's list of blocks.
TEST_F(TextEngineFrontTest, ReleasedBlocksAreRecycledAndAnImmediateDrawKeepsNone) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    const float position[3] = {0.0f, 0.0f, 5.0f};
    TextBlock* block = nullptr;
    ASSERT_EQ(CreateTextBlock(font, "text", 0.05f, position, 1, 1, 0, &block, 0, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(block->z, 0.0f);  // screen text has no depth
    TextBlock* const first = block;
    DestroyTextBlock(&block);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(CountFreeTextBlocks(), 1u);
    ASSERT_EQ(CreateTextBlock(font, "again", 0.05f, position, 1, 1, 0, &block, 0, 0, 0, nullptr, 0), 1);
    // The same address comes back because the free list held exactly this block.
    EXPECT_EQ(block, first);
    TextBlock* const clone = RebuildTextBlock(block);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->text, "again");
    EXPECT_EQ(CountLiveTextBlocks(), 2u);
    // The free list is empty here, so the draw makes a third block, which ends up on the free list
    // and not among the two live ones.
    EXPECT_EQ(DrawTextImmediate(font, "now", 0.05f, position, 0xFFFFFFFFu, 1, 1, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(CountLiveTextBlocks(), 2u);
    EXPECT_EQ(font->blocks.size(), 2u);
    DestroyTextBlock(&block);
    // DestroyTextBlock nulls the pointer it is given, so the const clone needs a writable copy.
    TextBlock* doomed = clone;
    DestroyTextBlock(&doomed);
}

}  // namespace
}  // namespace tessera::text
