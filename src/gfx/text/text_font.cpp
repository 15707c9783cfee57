/*
 * Turns a requested height into pixel metrics, rasterises characters into a square-sized cell and
 * works out how far the pen moves between two characters. LoadTextFont takes a face and derives
 * the sizes, baseline and design scale that rendering and the pair advances read later. Pair
 * advances also depend on the bitmaps already held in the font, so glyphs are cached before their
 * pairs are asked for. Fonts of one file share a face, whose current pixel size is therefore set
 * again before each use that depends on it.
 */
#include "gfx/text/text_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "gfx/text/font_face.h"
#include "gfx/text/glyph_cache.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_layout.h"

namespace tessera::text {
namespace {

// FT_LOAD_NO_BITMAP makes the library rasterise outlines even where a face carries ready-made
// bitmaps, so every glyph comes with 8-bit coverage from the same path.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_PEDANTIC;

// Extra pixels between particular pairs; none are needed for the fonts we ship.
struct PairExtra {
    std::uint32_t first;
    std::uint32_t second;
    float extra;
};
// The single row keeps the array from being empty; the test for a non-zero first code in
// GetPairExtraSpacing stops it from matching.
constexpr PairExtra kPairExtras[] = {{0, 0, 0.0f}};

float GetPairExtraSpacing(const std::uint32_t a, const std::uint32_t b) {
    for (const PairExtra& entry : kPairExtras) {
        if (entry.first == a && entry.second == b && entry.first != 0) return entry.extra;
    }
    return 0.0f;
}

std::uint64_t PairKey(const std::uint32_t a, const std::uint32_t b) {
    // Widening before the shift matters, as shifting a 32-bit value by 32 is undefined. Order
    // counts: (1, 2) gives 0x100000002 and (2, 1) gives 0x200000001.
    return std::uint64_t{a} << 32 | b;
}

float EffectiveHeight(const float height, const int screenHeight) {
    const float minimum = screenHeight > 0 ? static_cast<float>(kMinimumFontPixels) / screenHeight : 0.0f;
    // Written as "at least, else minimum" so that a NaN height also ends at the minimum. On 480
    // rows the minimum is 1/480; with no screen height it is 0, which still removes negative
    // heights.
    return height >= minimum ? height : minimum;
}

const GlyphBitmap* FindBitmap(const TextFont& font, const std::uint32_t code) {
    const auto found = font.bitmaps.find(code);
    return found != font.bitmaps.end() ? found->second.get() : nullptr;
}

// The proportional advance of a pair as the face's kerning and the first glyph's bitmap give it.
float ComputePairAdvance(const TextFont& font, const std::uint32_t previous, const std::uint32_t code) {
    FT_Vector kerning{0, 0};
    if (font.face != nullptr && FT_HAS_KERNING(font.face->face())) {
        const FT_Face face = font.face->face();
        // Unscaled kerning is in design units and does not depend on the size another font last
        // set on the shared face; designScale turns it into this font's pixels.
        FT_Get_Kerning(face, FT_Get_Char_Index(face, previous), FT_Get_Char_Index(face, code),
                       FT_KERNING_UNSCALED, &kerning);
    }
    const GlyphBitmap* const a = FindBitmap(font, previous);
    // A glyph with no bitmap counts as width 0, leaving only kerning and the extra spacing.
    const float width = a != nullptr ? std::min(static_cast<float>(a->width), a->advance) : 0.0f;
    return PairAdvanceValue(width, static_cast<long>(kerning.x), font.designScale,
                            GetPairExtraSpacing(previous, code));
}

}  // namespace

int FontPixelSize(const float height, const int screenHeight) {
    const float effective = EffectiveHeight(height, screenHeight);
    const int pixels = RoundToPixels(effective, screenHeight);
    return std::clamp(pixels, kMinimumFontPixels, kMaxPixelSize);
}

// The absolute value accepts a descender of either sign. Ascender 900 and descender -300 at 24
// pixels give 900 / 1200 * 24 = 18. A face without vertical metrics gets its baseline at the
// cell's bottom.
int FontBaseline(const int ascender, const int descender, const int pixelSize) {
    const int total = ascender + std::abs(descender);
    if (total <= 0) return pixelSize;
    return static_cast<int>(std::lround(static_cast<double>(ascender) / total * pixelSize));
}

float PairAdvanceValue(const float width, const long kerning, const float designScale, const float extra) {
    const long tightening = std::min(kerning, 0L);
    // The extra is added after rounding and so may leave a fractional advance: width 10, kerning
    // -40 at 0.02 and extra 1.5 give 9.2, then 9, then 10.5.
    return static_cast<float>(std::lround(static_cast<double>(width) + static_cast<double>(tightening) * designScale)) +
           extra;
}

// The pen stands at the first glyph's left edge, not at its cell's. For widths 6 and 10 in cells
// of 16, 16 - 5 = 11 reaches the next cell and (16 - 10) / 2 = 3 more reaches the second glyph:
// 14. Odd remainders lose their half pixel, and a glyph as wide as the cell gets no padding.
float FixedPitchValue(const int wa, const int wb, const int cell) {
    if (wa >= cell) return static_cast<float>(cell);
    const int x = cell - (cell - wa) / 2;
    if (wb >= cell) return static_cast<float>(x);
    return static_cast<float>(x + (cell - wb) / 2);
}

void PlaceGlyphInCell(const int top, const int baseline, const int cell, const int rows, int* const rowsAbove,
                      int* const correction) {
    if (top > baseline) {
        *rowsAbove = 0;
        *correction = top - baseline;
    } else {
        *rowsAbove = baseline - top;
        *correction = 0;
    }
    // Needs rows <= cell, or rowsAbove would turn negative; RenderGlyphBitmap cuts the rows first.
    // With top 4, baseline 16, cell 20 and 10 rows, 12 empty rows would push the glyph out, so it
    // gets 10 and a correction of -2.
    if (cell - rows < *rowsAbove) {
        *correction = (cell - rows) - *rowsAbove;
        *rowsAbove = cell - rows;
    }
}

int CopyCoverage(const FT_Bitmap& bitmap, const int rows, std::vector<std::uint8_t>& out) {
    const int pitch = std::abs(bitmap.pitch);
    // Zero-filled before the early return, so a missing source buffer, or fewer source rows than
    // asked for, leaves empty coverage instead of old bytes.
    out.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(pitch), 0);
    if (bitmap.buffer == nullptr || rows <= 0 || pitch == 0) return pitch;
    const int sourceRows = static_cast<int>(bitmap.rows);
    for (int r = 0; r < rows && r < sourceRows; ++r) {
        // A negative pitch stores the bottom row first.
        const int sourceRow = bitmap.pitch < 0 ? sourceRows - 1 - r : r;
        std::memcpy(out.data() + static_cast<std::size_t>(r) * pitch,
                    bitmap.buffer + static_cast<std::size_t>(sourceRow) * pitch, static_cast<std::size_t>(pitch));
    }
    return pitch;
}

int SetupFontMetrics(TextFont& font) {
    if (font.face == nullptr) return 0;
    const int screenHeight = GetScreenPixelHeight();
    font.effectiveHeight = EffectiveHeight(font.requestedHeight, screenHeight);
    font.pixelSize = FontPixelSize(font.requestedHeight, screenHeight);
    font.renderSize = font.pixelSize;
    // An outline needs one pixel on each side, so the glyph is drawn two smaller and slotWidth
    // adds the two back. Sizes of 1 and 2 stay as they are, which keeps the render size above
    // zero.
    if ((font.flags & kFontOutline) != 0 && font.pixelSize > 2) font.renderSize = font.pixelSize - 2;
    const FT_Face face = font.face->face();
    font.baseline = FontBaseline(face->ascender, face->descender, font.pixelSize);
    font.cellHeight = font.pixelSize;
    // Set to pixelSize rather than renderSize, because x_ppem below must describe the full size.
    // RenderGlyphBitmap sets its own size later.
    if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(font.pixelSize), 0) != 0) return 0;
    font.designScale =
        face->units_per_EM != 0 ? static_cast<float>(face->size->metrics.x_ppem) / face->units_per_EM : 0.0f;
    return 1;
}

// After a failure the name, height and flags stay stored. A face that was found but could not be
// sized is still held until DetachFontFace.
int LoadTextFont(TextFont& font, const char* const name, const std::uint32_t flags, const float height) {
    font.name = name != nullptr ? name : "";
    font.requestedHeight = height;
    DetachFontFace(font);
    font.flags = flags;
    font.face = FontFaceCache(name, GetOutlineFontLibrary());
    if (font.face == nullptr) return 0;
    return SetupFontMetrics(font);
}

void ResizeTextFont(TextFont& font) {
    // Bitmaps of the old size must go before the blocks are laid out, since layout fetches its
    // glyphs through the cache. The new metrics must be in place by then too.
    ResetGlyphCache(font);
    SetupFontMetrics(font);
    // A layout may add or drop blocks of the font: walk a copy.
    const std::vector<TextBlock*> blocks = font.blocks;
    for (TextBlock* const block : blocks) RefreshTextHeight(*block);
}

void DetachFontFace(TextFont& font) {
    ReleaseFontFace(font.face);
    // Cleared so that a second call, such as the destructor's after a reload that failed, cannot
    // release the same face twice.
    font.face = nullptr;
    ResetGlyphCache(font);
}

// Every failure returns before the bitmap is reset, so the caller's old contents survive it.
int RenderGlyphBitmap(TextFont& font, GlyphBitmap& bitmap, const std::uint32_t code) {
    if (font.face == nullptr) return 0;
    const FT_Face face = font.face->face();
    if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(font.renderSize), 0) != 0) return 0;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 is the face's missing-glyph box; reporting failure keeps that box from being drawn
    // for unknown characters.
    if (index == 0) return 0;
    // FT_LOAD_NO_HINTING overrides the forced auto-hinter in kLoadFlags, so only fonts with
    // kFontHinting are hinted.
    const FT_Int32 load = (font.flags & kFontHinting) != 0 ? kLoadFlags : kLoadFlags | FT_LOAD_NO_HINTING;
    if (FT_Load_Glyph(face, index, load) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return 0;
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& source = glyph->bitmap;
    const int cell = font.pixelSize;
    bitmap = GlyphBitmap{};
    bitmap.code = code;
    bitmap.rows = std::min(cell, static_cast<int>(source.rows));
    bitmap.width = static_cast<int>(source.width);
    const bool blank = bitmap.width == 0 || bitmap.rows == 0 || source.buffer == nullptr || source.pitch == 0;
    if (blank) {
        bitmap.rows = cell;
        // A quarter of the cell rounded up: 24 gives 27 / 4 = 6, and 1 still gives 1.
        bitmap.width = (cell + 3) / 4 != 0 ? (cell + 3) / 4 : cell;
        bitmap.pitch = bitmap.width;
        bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(cell), 0);
    } else {
        bitmap.pitch = CopyCoverage(source, bitmap.rows, bitmap.coverage);
        // A glyph wider than the page could never be placed; its pitch keeps the rows apart.
        bitmap.width = std::min(bitmap.width, kGlyphPageSize - 2);
        PlaceGlyphInCell(glyph->bitmap_top, font.baseline, cell, bitmap.rows, &bitmap.rowsAbove, &bitmap.correction);
    }
    // The library's advance is 26.6 fixed point: 832 stands for 13 pixels.
    bitmap.advance = static_cast<float>(glyph->advance.x) / 64.0f;
    bitmap.slotWidth = bitmap.width + ((font.flags & kFontOutline) != 0 ? 2 : 0);
    bitmap.dirty = true;
    return 1;
}

float FindOrComputePairAdvance(TextFont& font, const std::uint32_t previous, const std::uint32_t code) {
    if (previous < kDirectGlyphCodes && code < kDirectGlyphCodes) {
        if (font.directPairs.empty()) {
            // NaN marks a pair not worked out yet, because 0 is a possible advance. GetPairAdvance
            // reads the same table and comes here on NaN or while the table is empty.
            font.directPairs.assign(std::size_t{kDirectGlyphCodes} * kDirectGlyphCodes, std::nanf(""));
        }
        float& known = font.directPairs[std::size_t{previous} * kDirectGlyphCodes + code];
        if (std::isnan(known)) known = ComputePairAdvance(font, previous, code);
        return known;
    }
    GlyphPairEntry& entry = font.pairs[PairKey(previous, code)];
    // An entry holds the proportional and the fixed advance of a pair, each with its own flag, so
    // finding the entry does not prove this value is known.
    if (entry.proportionalValid) return entry.proportional;
    entry.proportional = ComputePairAdvance(font, previous, code);
    entry.proportionalValid = true;
    return entry.proportional;
}

float GetFixedPitchAdvance(TextFont& font, const std::uint32_t previous, const std::uint32_t code) {
    const auto key = PairKey(previous, code);
    if (const auto found = font.pairs.find(key); found != font.pairs.end() && found->second.fixedValid) {
        return found->second.fixed;
    }
    const GlyphBitmap* const a = FindBitmap(font, previous);
    const GlyphBitmap* const b = FindBitmap(font, code);
    if (a != nullptr && b != nullptr) {
        // The advances are already in pixels.
        return FixedPitchValue(static_cast<int>(a->advance), static_cast<int>(b->advance), font.cellHeight);
    }
    GlyphPairEntry& entry = font.pairs[key];
    entry.fixed = 0.0f;
    entry.fixedValid = true;
    return 0.0f;
}

}  // namespace tessera::text

namespace tessera::text {

TextFont::~TextFont() {
    DetachFontFace(*this);
}

}  // namespace tessera::text
