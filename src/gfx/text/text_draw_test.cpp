/*
 * Checks the quads, colours and draw calls that text blocks produce, reading either a block's
 * batches or the list that RecordedDraws collects. The fixture holds one block at a time, which
 * Make replaces and TearDown destroys. RecordedDraws is cleared just before the draw under test,
 * so its counts cover that draw alone. Several tests alter stored positions by hand to tell a
 * fresh layout from a reused one.
 */
#include "gfx/text/text_draw.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gfx/text/glyph_cache.h"
#include "gfx/text/text_layout.h"
#include "gfx/text/text_test_fixture.h"

namespace tessera::text {
namespace {

using testing::RecordedDraws;

class TextDrawTest : public testing::TextEngineTest {
  protected:
    // The block goes first, while the base fixture is still up.
    void TearDown() override {
        DestroyTextBlock(&block_);
        TextEngineTest::TearDown();
    }
    // Replaces the fixture's block, so a reference from an earlier call must not be used
    // afterwards.
    TextBlock& Make(TextFont* font, const char* text, const std::uint32_t flags, const float lineHeight = 0.05f) {
        DestroyTextBlock(&block_);
        const float position[3] = {0.0f, 0.0f, 0.0f};
        const std::uint32_t color = 0xFFFFFFFFu;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a reference.
        EXPECT_EQ(CreateTextBlock(font, text, lineHeight, position, 1.0f, 1.0f, 0.0f, &block_, 0, 0, flags, &color, 0.0f),
                  1);
        return *block_;
    }
    // A character whose glyph is `width` pixels wide at the font's size.
    static std::uint32_t CharacterOfWidth(TextFont& font, const int width) {
        // The range also takes in the punctuation between 'Z' and 'a'. A result of 0 means no
        // glyph had the width, and the caller tries another font size.
        for (std::uint32_t c = 'A'; c <= 'z'; ++c) {
            const GlyphSlot* const slot = GlyphCache(font, c);
            if (slot != nullptr && slot->bitmap->width == width) return c;
        }
        return 0;
    }
    TextBlock* block_ = nullptr;
};

TEST_F(TextDrawTest, AGlyphQuadSpansItsPixelsOnEitherDevice) {
    for (const std::uint32_t capWord : {1u, 0u}) {
        StartWith(capWord);
        // A size at which some letter is exactly 10 pixels wide.
        TextFont* font = nullptr;
        std::uint32_t c = 0;
        for (int pixels = 16; pixels <= 32 && c == 0; ++pixels) {
            DestroyTextFont(&font);
            // Sizes are fractions of a 480-pixel screen height: 24 pixels is 0.05.
            font = MakeFont(static_cast<float>(pixels) / 480);
            c = CharacterOfWidth(*font, 10);
        }
        ASSERT_NE(c, 0u);
        const float cell = static_cast<float>(font->cellHeight);
        const char text[2] = {static_cast<char>(c), '\0'};
        // A line height equal to the cell height makes the scale 1, so ten glyph columns span ten
        // pixels. The block starts empty because the line is built by hand below.
        TextBlock& block = Make(font, "", 0, cell / 480);
        block.text = text;
        // Makes the line built next lines[0].
        ClearTextLines(block);
        std::uint32_t color = block.color;
        std::uint32_t used = 0;
        // With the pen one cell below zero, the quad's top edge lands on 0 before shift and lift.
        const float pen[3] = {20.0f, -cell, 0.0f};
        BuildLineQuads(block, text, 1, &color, pen, &used);
        const std::vector<float>& p = block.lines[0].batches[0].positions;
        ASSERT_EQ(p.size(), 12u);
        // The device started with 0 is the one that moves both edges by half a pixel.
        const float shift = capWord == 0 ? 0.5f : 0.0f;
        const float lift = static_cast<float>(GlyphCache(*font, c)->bitmap->correction);
        EXPECT_FLOAT_EQ(p[0], 20.0f - shift) << capWord;  // bottom left
        // Each corner takes three floats, so p[3] is the second corner's x and p[7] the third
        // corner's y.
        EXPECT_FLOAT_EQ(p[3], 30.0f - shift) << capWord;  // bottom right: ten columns on either device
        EXPECT_FLOAT_EQ(p[1], -cell - shift + lift) << capWord;
        EXPECT_FLOAT_EQ(p[7], 0.0f - shift + lift) << capWord;  // top right
        EXPECT_EQ(used, 1u);
        DestroyTextBlock(&block_);
    }
}

TEST_F(TextDrawTest, AGlyphSittingHighIsRaisedByItsCorrectionAtTheLineScale) {
    TextFont* const font = MakeFont(0.05f);  // 24-pixel cells
    ASSERT_NE(font, nullptr);
    GlyphSlot* const slot = GlyphCache(*font, 'x');
    ASSERT_NE(slot, nullptr);
    // Set in the cached glyph before the block is made, so that the layout picks it up.
    slot->bitmap->correction = 2;
    // A line of 36 pixels draws 24-pixel cells at scale 1.5.
    const TextBlock& block = Make(font, "x", 0, 36.0f / 480);
    const std::vector<float>& p = block.lines[0].batches[0].positions;
    ASSERT_EQ(p.size(), 12u);
    // The correction of 2 is scaled by 1.5 to a lift of 3, which puts the bottom edge at -33.
    EXPECT_FLOAT_EQ(p[1], -36.0f + 3.0f);
}

TEST_F(TextDrawTest, TheShadowDrawsFirstInOneColour) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    TextBlock& block = Make(font, "ab", 0);
    const float offset[2] = {0.003f, -0.003f};
    EnableTextShadow(&block, offset, 0xFF102030u);
    // Changed after the shadow is set, to show that the shadow follows the text's alpha: its own
    // 0xFF becomes 0x80.
    ChangeTextColor(&block, 0x80FFFFFFu);
    RecordedDraws().clear();
    DrawTextBlock(&block);
    ASSERT_EQ(RecordedDraws().size(), 2u);
    const testing::RecordedDraw& shadow = RecordedDraws()[0];
    const testing::RecordedDraw& text = RecordedDraws()[1];
    EXPECT_EQ(shadow.colorStride, 0);
    EXPECT_EQ(shadow.firstColor, 0x80102030u);
    EXPECT_EQ(text.colorStride, 4);
    EXPECT_EQ(text.firstColor, 0x80FFFFFFu);
    ASSERT_EQ(shadow.positions.size(), text.positions.size());
    // 0.003 of 640 is 1.92 and of 480 is 1.44; the offsets come out as 2 and 1, so they are
    // rounded to whole pixels.
    EXPECT_FLOAT_EQ(shadow.positions[0] - text.positions[0], 2.0f);   // 0.003 of 640 pixels
    EXPECT_FLOAT_EQ(shadow.positions[1] - text.positions[1], -1.0f);  // 0.003 of 480 pixels
}

TEST_F(TextDrawTest, ASingleColourBlockDrawsItsNewColourWithoutANewLayout) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    TextBlock& block = Make(font, "ab", kTextSingleColor);
    const std::vector<float> before = block.lines[0].batches[0].positions;
    block.lines[0].batches[0].positions[0] += 1000.0f;  // a new layout would put it back
    ChangeTextColor(&block, 0xFF00FF00u);
    RecordedDraws().clear();
    DrawTextBlock(&block);
    ASSERT_EQ(RecordedDraws().size(), 1u);
    EXPECT_EQ(RecordedDraws()[0].firstColor, 0xFF00FF00u);
    // Stride 0 shows that the colour came from the block and not from per-vertex colours.
    EXPECT_EQ(RecordedDraws()[0].colorStride, 0);
    EXPECT_FLOAT_EQ(RecordedDraws()[0].positions[0], before[0] + 1000.0f);
}

TEST_F(TextDrawTest, ALineOnOnePageLeavesTheOtherBatchesEmptyAndTheyDrawNothing) {
    // Large glyphs fill a page after fewer characters.
    TextFont* const font = MakeFont(0.2f);
    ASSERT_NE(font, nullptr);
    // Open a second page with glyphs that fill the first.
    for (std::uint32_t c = 0x100; c < 0x3000 && CountFontPages(*font) < 2; ++c) GlyphCache(*font, c);
    ASSERT_EQ(CountFontPages(*font), 2);
    const TextBlock& block = Make(font, "a", 0);
    // A line gets a batch for each page of the font, even when its glyphs use just one.
    ASSERT_EQ(block.lines[0].batchCount, 2);
    const int page = GlyphCache(*font, 'a')->page;
    // The pages are 0 and 1, so 1 - page names the other one.
    EXPECT_EQ(block.lines[0].batches[static_cast<std::size_t>(1 - page)].VertexCount(), 0);
    RecordedDraws().clear();
    DrawTextBlock(block_);
    EXPECT_EQ(RecordedDraws().size(), 1u);
}

TEST_F(TextDrawTest, ADirtyBlockIsLaidOutAgainBeforeItDraws) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    TextBlock& block = Make(font, "ab", 0);
    block.lines[0].batches[0].positions[0] += 1000.0f;
    // The same shift as in the single-colour test, but marked dirty: this time the layout must
    // undo it.
    block.dirty = true;
    RecordedDraws().clear();
    DrawTextBlock(&block);
    ASSERT_EQ(RecordedDraws().size(), 1u);
    EXPECT_LT(RecordedDraws()[0].positions[0], 100.0f);
    EXPECT_FALSE(block.dirty);
}

TEST_F(TextDrawTest, AGroupDrawsItsBlocksPageByPage) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    // These two live outside the fixture's block_, so the test destroys them itself.
    TextBlock* a = nullptr;
    TextBlock* b = nullptr;
    const float position[3] = {0.1f, 0.1f, 0.0f};
    ASSERT_EQ(CreateTextBlock(font, "a", 0.05f, position, 1, 1, 0, &a, 0, 0, 0, nullptr, 0), 1);
    ASSERT_EQ(CreateTextBlock(font, "b", 0.05f, position, 1, 1, 0, &b, 0, 0, 0, nullptr, 0), 1);
    TextGroup* const group = CreateTextGroup();
    EXPECT_EQ(AddToTextGroup(group, a), 1);
    EXPECT_EQ(AddToTextGroup(group, b), 1);
    EXPECT_EQ(AddToTextGroup(group, nullptr), 0);
    RecordedDraws().clear();
    RenderTextGroup(group);
    // Each block has one glyph on one page and no shadow, which makes one draw apiece.
    EXPECT_EQ(RecordedDraws().size(), 2u);
    // A released block leaves its group.
    DestroyTextBlock(&a);
    RecordedDraws().clear();
    RenderTextGroup(group);
    EXPECT_EQ(RecordedDraws().size(), 1u);
    ReleaseTextGroup(group);
    RecordedDraws().clear();
    RenderTextGroup(group);
    EXPECT_TRUE(RecordedDraws().empty());
    DestroyTextBlock(&b);
}

TEST_F(TextDrawTest, BlocksOfADestroyedFontKeepTheirTextAndDrawNothing) {
    TextFont* font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    TextBlock& block = Make(font, "ab", 0);
    // Joining a group first lets the test see that losing the font also takes the block out of its
    // group.
    AddToDefaultTextGroup(&block);
    DestroyTextFont(&font);
    EXPECT_EQ(block.font, nullptr);
    EXPECT_EQ(block.group, nullptr);
    RecordedDraws().clear();
    // Neither the single draw nor the group flush may record anything.
    DrawTextBlock(&block);
    FlushDefaultTextGroup();
    EXPECT_TRUE(RecordedDraws().empty());
    EXPECT_EQ(block.text, "ab");
}

TEST_F(TextDrawTest, AWorldTextKeepsFractionalPositionsAndDrawsThroughTheCallersTransform) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    TextBlock& block = Make(font, "ab", kTextWorld, 0.3f);
    const std::vector<float> built = block.lines[0].batches[0].positions;
    // Two glyphs of four corners with three floats each.
    ASSERT_EQ(built.size(), 24u);
    EXPECT_FLOAT_EQ(built[7] - built[1], 0.3f);  // one line high, in world units
    // Screen text would have a width cut to whole pixels here; world text keeps the fraction.
    EXPECT_NE(built[3], std::round(built[3]));
    Matrix4 move = Matrix4::Identity();
    // Element 12 is the x translation, so each vertex should move by 100 along x.
    move.m[12] = 100.0f;
    RecordedDraws().clear();
    DrawTextBlockTransformed(&block, move);
    ASSERT_EQ(RecordedDraws().size(), 1u);
    EXPECT_FLOAT_EQ(RecordedDraws()[0].positions[0], built[0] + 100.0f);
    // The block keeps its own positions.
    EXPECT_EQ(block.lines[0].batches[0].positions, built);
}

}  // namespace
}  // namespace tessera::text
