#include "gfx/text/glyph_cache.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "gfx/text/text_font.h"
#include "gfx/text/text_test_fixture.h"

namespace tessera::text {
namespace {

using testing::TextEngineTest;

// Slots of given widths placed into one row, kept at stable addresses.
struct RowFixture {
    GlyphRow row;
    std::list<GlyphBitmap> bitmaps;
    std::list<GlyphSlot> slots;

    GlyphSlot* Place(const int width) {
        bitmaps.emplace_back();
        bitmaps.back().slotWidth = width;
        slots.emplace_back();
        slots.back().bitmap = &bitmaps.back();
        return PlaceInRow(row, slots.back(), 0, 16) ? &slots.back() : nullptr;
    }
};

std::vector<int> Columns(const GlyphSlot* slot) {
    return slot != nullptr ? std::vector<int>{slot->first, slot->last} : std::vector<int>{};
}

TEST(GlyphRowTest, RowsPackLeftToRightAndReuseTheGapBeforeTheFirstSlot) {
    RowFixture fixture;
    GlyphSlot* const first = fixture.Place(10);
    EXPECT_EQ(Columns(first), (std::vector<int>{0, 9}));
    EXPECT_EQ(Columns(fixture.Place(20)), (std::vector<int>{10, 29}));
    EXPECT_EQ(Columns(fixture.Place(30)), (std::vector<int>{30, 59}));
    EXPECT_EQ(fixture.row.freeWidth, 196u);
    FreeRowSpan(fixture.row, first);
    EXPECT_EQ(fixture.row.freeWidth, 196u);
    // Right-aligned against the slot that now comes first.
    EXPECT_EQ(Columns(fixture.Place(8)), (std::vector<int>{2, 9}));
    EXPECT_EQ(fixture.Place(197), nullptr);
    EXPECT_EQ(Columns(fixture.Place(196)), (std::vector<int>{60, 255}));
}

TEST(GlyphRowTest, AWholeRowGlyphFitsOnlyAnEmptyRow) {
    RowFixture fixture;
    GlyphSlot* const wide = fixture.Place(256);
    EXPECT_EQ(Columns(wide), (std::vector<int>{0, 255}));
    EXPECT_EQ(fixture.Place(1), nullptr);
    FreeRowSpan(fixture.row, wide);
    EXPECT_EQ(fixture.row.freeWidth, 256u);
    EXPECT_NE(fixture.Place(256), nullptr);
}

TEST_F(TextEngineTest, TextureCoordinatesAreInsetHalfATexelOnlyOnTheOtherDevice) {
    for (const std::uint32_t capWord : {1u, 0u}) {
        StartWith(capWord);
        RowFixture fixture;
        const GlyphSlot* const slot = fixture.Place(16);
        const GlyphBitmap& bitmap = *slot->bitmap;
        const float inset = capWord == 0 ? 0.5f / 256 : 0.0f;
        EXPECT_FLOAT_EQ(bitmap.uLeft, 0.0f + inset) << capWord;
        EXPECT_FLOAT_EQ(bitmap.uRight, 16.0f / 256 - inset) << capWord;
        EXPECT_FLOAT_EQ(bitmap.vTop, 0.0f);
        EXPECT_FLOAT_EQ(bitmap.vBottom, 16.0f / 256);
        EXPECT_TRUE(bitmap.uvValid);
    }
}

TEST_F(TextEngineTest, WithEveryPageFullTheLeastRecentlyUsedGlyphGivesWayAndItsBlocksAreMarked) {
    TextFont* const font = MakeFont(0.2f);  // 32 pixels: 8 rows a page
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->cellHeight, 32);
    TextBlock onPage0;
    onPage0.usedPages = 1u << 0;
    TextBlock onPage5;
    onPage5.usedPages = 1u << 5;
    font->blocks = {&onPage0, &onPage5};
    // 'B' comes first but is used again after 'A': 'A' is the least recently used.
    ASSERT_NE(GlyphCache(*font, 'B'), nullptr);
    ASSERT_NE(GlyphCache(*font, 'A'), nullptr);
    ASSERT_NE(GlyphCache(*font, 'B'), nullptr);
    // Fill all eight pages until a lookup has to evict (characters without a glyph are skipped).
    for (std::uint32_t code = 0x100; code < 0x3000 && !onPage0.dirty; ++code) GlyphCache(*font, code);
    ASSERT_EQ(CountFontPages(*font), 8);
    // The glyph used least recently was the one evicted: page 0's blocks are marked.
    EXPECT_EQ(font->slotTable.count('A'), 0u);
    EXPECT_EQ(font->slotTable.count('B'), 1u);
    EXPECT_TRUE(onPage0.dirty);
    EXPECT_FALSE(onPage5.dirty);
    // Its bitmap stays, so looking it up again places it without rendering it again.
    EXPECT_EQ(font->bitmaps.count('A'), 1u);
    font->blocks.clear();
}

TEST_F(TextEngineTest, AnOutlinedGlyphTakesTwoMoreColumnsAndStartsOneIn) {
    TextFont* const font = MakeFont(16.0f / 480, kFontOutline);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pixelSize, 16);
    EXPECT_EQ(font->renderSize, 14);
    GlyphSlot* const slot = GlyphCache(*font, 'I');
    ASSERT_NE(slot, nullptr);
    const GlyphBitmap& bitmap = *slot->bitmap;
    EXPECT_EQ(slot->last - slot->first + 1, bitmap.width + 2);
    int pitch = 0;
    const void* pixels = nullptr;
    GlyphPage& page = font->pages[0];
    FillGlyphPage(kFillLevel, 256, 256, 0, &page, &pitch, &pixels);
    EXPECT_EQ(pitch, 1024);
    EXPECT_FALSE(page.dirty);
    const auto* const argb = static_cast<const std::uint32_t*>(pixels);
    // Column 0 of the slot holds no glyph pixel (only outline); column 1 holds the glyph.
    bool glyphInFirstColumn = false;
    bool glyphInSecondColumn = false;
    for (int y = 0; y < 16; ++y) {
        glyphInFirstColumn |= (argb[y * 256 + slot->first] & 0xFFFFFFu) != 0;
        glyphInSecondColumn |= (argb[y * 256 + slot->first + 1] & 0xFFFFFFu) != 0;
    }
    EXPECT_FALSE(glyphInFirstColumn);
    EXPECT_TRUE(glyphInSecondColumn);
}

TEST_F(TextEngineTest, ASlotTakenOverFromAnEvictedGlyphShowsNothingOfIt) {
    TextFont* const font = MakeFont(0.05f);
    ASSERT_NE(font, nullptr);
    GlyphSlot* const wide = GlyphCache(*font, 'W');
    ASSERT_NE(wide, nullptr);
    GlyphPage& page = font->pages[0];
    int pitch = 0;
    const void* pixels = nullptr;
    FillGlyphPage(kFillLevel, 256, 256, 0, &page, &pitch, &pixels);
    // Put a narrow glyph where the wide one was, as an eviction does.
    GlyphRow& row = page.rows[0];
    const int first = wide->first;
    const int last = wide->last;
    FreeRowSpan(row, wide);
    ForgetGlyphSlot(*font, 'W');
    GlyphSlot* const narrow = GlyphCache(*font, '.');
    ASSERT_NE(narrow, nullptr);
    ASSERT_EQ(narrow->first, first);
    FillGlyphPage(kFillLevel, 256, 256, 0, &page, &pitch, &pixels);
    // Every pixel of the new slot's cell is the new glyph's or clear.
    const GlyphBitmap& dot = *narrow->bitmap;
    for (int y = 0; y < font->cellHeight; ++y) {
        for (int x = narrow->first; x <= narrow->last; ++x) {
            const int gy = y - dot.rowsAbove;
            const int gx = x - narrow->first;
            const std::uint32_t c =
                gy >= 0 && gy < dot.rows ? dot.coverage[static_cast<std::size_t>(gy * dot.pitch + gx)] : 0u;
            EXPECT_EQ(page.pixels[static_cast<std::size_t>(y * 256 + x)], c != 0 ? c << 24 | 0xFFFFFFu : 0u)
                << x << ", " << y;
        }
    }
    EXPECT_LT(narrow->last, last);
}

TEST(GlyphOutlineTest, TheOutlineIsBlackWithAlphaPerTouchingGlyphPixel) {
    GlyphPage page;
    page.pixels.assign(256 * 256, 0u);
    page.pixels[1 * 256 + 1] = 0xFFFFFFFFu;  // one glyph pixel in a 3 x 3 area
    DrawGlyphOutline(page, 0, 0, 3, 3);
    EXPECT_EQ(page.pixels[0], 32u << 24);
    EXPECT_EQ(page.pixels[1 * 256 + 1], 0xFFFFFFFFu);
    EXPECT_EQ(page.pixels[2 * 256 + 2], 32u << 24);
    // Outside the area nothing changes.
    EXPECT_EQ(page.pixels[3], 0u);
}

}  // namespace
}  // namespace tessera::text
