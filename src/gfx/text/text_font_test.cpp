/*
 * Checks the font arithmetic with plain numbers first, then whole fonts made through the engine
 * fixture. The first group needs no face or screen, so its expected values can be worked out by
 * hand. The second group loads real files on a screen 480 pixels high and looks at sizes, rendered
 * bitmaps and the number of faces and fonts alive.
 */
#include "gfx/text/text_font.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/text/font_face.h"
#include "gfx/text/glyph_cache.h"
#include "gfx/text/text_test_fixture.h"

namespace tessera::text {
namespace {

using testing::TextEngineTest;

TEST(FontMetricsTest, HeightsBecomePixelSizesCappedAt32) {
    EXPECT_EQ(FontPixelSize(0.05f, 480), 24);
    // 0.2 * 480 is 96 pixels, cut to the cap. The zero and negative heights below are both raised
    // to 1/480, which is one pixel.
    EXPECT_EQ(FontPixelSize(0.2f, 480), 32);
    EXPECT_EQ(FontPixelSize(0.0f, 480), 1);
    EXPECT_EQ(FontPixelSize(-3.0f, 480), 1);
    EXPECT_EQ(FontBaseline(800, -200, 20), 16);
}

TEST(FontMetricsTest, KerningOnlyTightens) {
    // +2 design units are ignored; -40 at 0.02 pixels a unit take 0.8 pixels off before rounding.
    EXPECT_EQ(PairAdvanceValue(10.0f, 2, 0.02f, 0.0f), 10.0f);
    EXPECT_EQ(PairAdvanceValue(10.0f, -40, 0.02f, 0.0f), 9.0f);
    EXPECT_EQ(PairAdvanceValue(10.0f, -40, 0.01f, 0.0f), 10.0f);  // 9.6 rounds back
    // The extra comes after rounding, so its half pixel survives.
    EXPECT_EQ(PairAdvanceValue(10.0f, 0, 0.01f, 1.5f), 11.5f);
}

TEST(FontMetricsTest, FixedPitchCentresBothGlyphsInTheirCells) {
    // 16 - 10 / 2 = 11 to the next cell, plus (16 - 10) / 2 = 3. A first glyph that fills its cell
    // moves by the whole cell; a second one wider than its cell adds no padding, leaving 11.
    EXPECT_EQ(FixedPitchValue(6, 10, 16), 14.0f);
    EXPECT_EQ(FixedPitchValue(16, 10, 16), 16.0f);
    EXPECT_EQ(FixedPitchValue(6, 20, 16), 11.0f);
}

TEST(FontMetricsTest, AGlyphSitsInItsCellOnTheBaseline) {
    const struct {
        int top, baseline, cell, rows, rowsAbove, correction;
    } cases[] = {
        {16, 16, 20, 16, 0, 0},   // fills the cell down from the top
        {19, 16, 20, 16, 0, 3},   // 3 pixels above the room the baseline leaves
        {10, 16, 20, 10, 6, 0},   // a lower-case letter
        {4, 16, 20, 10, 10, -2},  // would stick out at the bottom: moved down
    };
    for (const auto& c : cases) {
        // No case expects -1 for rowsAbove or correction, so an output left unwritten fails the
        // test.
        int rowsAbove = -1;
        int correction = -1;
        PlaceGlyphInCell(c.top, c.baseline, c.cell, c.rows, &rowsAbove, &correction);
        EXPECT_EQ(rowsAbove, c.rowsAbove) << c.top;
        EXPECT_EQ(correction, c.correction) << c.top;
    }
}

TEST(FontMetricsTest, ANegativePitchIsReadWithItsAbsoluteValue) {
    // Two rows of three bytes, stored bottom row first as an upward-flowing bitmap is.
    unsigned char stored[] = {4, 5, 6, 1, 2, 3};
    FT_Bitmap bitmap{};
    bitmap.rows = 2;
    bitmap.width = 3;
    bitmap.pitch = -3;
    bitmap.buffer = stored;
    std::vector<std::uint8_t> out;
    EXPECT_EQ(CopyCoverage(bitmap, 2, out), 3);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    bitmap.pitch = 3;
    // Reusing the vector shows that it shrinks to the one row asked for. With a positive pitch the
    // first stored row is the top one.
    CopyCoverage(bitmap, 1, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{4, 5, 6}));
}

TEST_F(TextEngineTest, AFontFollowsTheScreenHeightAndItsFlags) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pixelSize, 24);
    EXPECT_EQ(font->cellHeight, 24);
    EXPECT_EQ(font->renderSize, 24);
    // The exact row depends on the face's ascender and descender, so only its range is checked:
    // the lower half of the cell.
    EXPECT_GT(font->baseline, 12);
    EXPECT_LT(font->baseline, 24);
    EXPECT_FLOAT_EQ(GetTextFontHeight(font), 24.0f / 480);
    TextFont* const capped = MakeFont(0.2f);
    ASSERT_NE(capped, nullptr);
    EXPECT_EQ(capped->pixelSize, 32);
    TextFont* const tiny = MakeFont(2.0f / 480, kFontOutline);
    ASSERT_NE(tiny, nullptr);
    // At 2 pixels the outline takes nothing off; subtracting would leave a size of 0.
    EXPECT_EQ(tiny->renderSize, 2);
}

TEST_F(TextEngineTest, ASpaceIsABlankQuarterCellWithTheFacesAdvance) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    GlyphBitmap bitmap;
    ASSERT_EQ(RenderGlyphBitmap(*font, bitmap, ' '), 1);
    EXPECT_EQ(bitmap.width, (24 + 3) / 4);
    EXPECT_EQ(bitmap.rows, 24);
    EXPECT_EQ(bitmap.coverage, std::vector<std::uint8_t>(static_cast<std::size_t>(bitmap.width) * 24, 0));
    // The advance comes from the face and not from the width of the blank bitmap.
    EXPECT_GT(bitmap.advance, 5.0f);
    EXPECT_EQ(bitmap.rowsAbove, 0);
    EXPECT_EQ(bitmap.correction, 0);
    // A glyph's rows stay inside the cell.
    ASSERT_EQ(RenderGlyphBitmap(*font, bitmap, 0x00C5), 1);  // A with a ring: tall
    EXPECT_LE(bitmap.rowsAbove + bitmap.rows, 24);
    // No glyph in the face: nothing rendered.
    EXPECT_EQ(RenderGlyphBitmap(*font, bitmap, 0x10FFFD), 0);
}

TEST_F(TextEngineTest, FontsOfOneFileShareOneFaceUntilBothAreGone) {
    TextFont* a = MakeFont(0.05f);
    TextFont* b = MakeFont(0.03f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Faces are compared by pointer: two sizes of one file must not open it twice.
    EXPECT_EQ(a->face, b->face);
    EXPECT_EQ(CountFontFaces(), 1u);
    DestroyTextFont(&a);
    EXPECT_EQ(a, nullptr);
    // The second font still uses the face, so destroying the first must not free it.
    EXPECT_EQ(CountFontFaces(), 1u);
    DestroyTextFont(&b);
    EXPECT_EQ(CountFontFaces(), 0u);
}

TEST_F(TextEngineTest, AFileThatIsNoFontGivesNoFontAndLeavesNothing) {
    // Starts as a non-null junk pointer, so the null check below proves that a failed creation
    // writes the output. It is never dereferenced.
    TextFont* font = reinterpret_cast<TextFont*>(1);
    EXPECT_EQ(CreateTextFont("/no/such/font.ttf", &font, 0.05f, 0), 0);
    EXPECT_EQ(font, nullptr);
    // A plain text file reaches the failure of parsing, where the path above fails at opening.
    // Without the environment variable the path is taken from the working directory.
    const std::string notAFont = std::string(std::getenv("TESSERA_SOURCE_DIR") ? std::getenv("TESSERA_SOURCE_DIR") : ".") +
                                 "/data/fonts/LICENSE-DejaVu.txt";
    EXPECT_EQ(CreateTextFont(notAFont.c_str(), &font, 0.05f, 0), 0);
    EXPECT_EQ(CountTextFonts(), 0u);
    EXPECT_EQ(CountFontFaces(), 0u);
}

}  // namespace
}  // namespace tessera::text
