#pragma once
// A font file at one pixel size: its face, sizes and baseline from the requested height and the
// screen height, glyph rasterisation into the font's cell, and the pen advance between two
// neighbouring characters (kerning only ever tightens).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "gfx/text/text_types.h"

namespace tessera::text {

// Fonts never go below this many pixels.
inline constexpr int kMinimumFontPixels = 1;

// The pixel size of a height in screen units on a screen `screenHeight` pixels high: at least the
// minimum, at most 32.
int FontPixelSize(float height, int screenHeight);
// Row of the baseline from the cell's top: the ascender's share of the pixel size, rounded.
int FontBaseline(int ascender, int descender, int pixelSize);
// The proportional pen advance from a character whose drawn width is `width` (the smaller of its
// bitmap width and advance) with a pair kerning in design units: positive kerning is ignored.
float PairAdvanceValue(float width, long kerning, float designScale, float extra);
// The fixed-pitch pen advance that centres both glyphs (widths wa, wb) in cells of c pixels.
float FixedPitchValue(int wa, int wb, int cell);

// Where a glyph of `rows` rows whose top is `top` pixels above the baseline sits in its cell: the
// empty rows above it, and how far its quad moves up (or down, negative) so that a glyph sticking
// out of the cell still lands on the baseline.
void PlaceGlyphInCell(int top, int baseline, int cell, int rows, int* rowsAbove, int* correction);
// Copies the outline-font library's coverage into a top-first buffer of |pitch| bytes a row; a negative pitch (rows
// stored bottom first) is read with its absolute value. Gives the pitch used.
int CopyCoverage(const FT_Bitmap& bitmap, int rows, std::vector<std::uint8_t>& out);

int LoadTextFont(TextFont& font, const char* name, std::uint32_t flags, float height);
int SetupFontMetrics(TextFont& font);
// The screen size changed: new metrics, an empty cache, every block laid out again.
void ResizeTextFont(TextFont& font);
void DetachFontFace(TextFont& font);
int RenderGlyphBitmap(TextFont& font, GlyphBitmap& bitmap, std::uint32_t code);
// GetPairAdvance of a pair not known yet, or of codes past the direct table.
float FindOrComputePairAdvance(TextFont& font, std::uint32_t previous, std::uint32_t code);
// The proportional pen advance from `previous` to `code`, worked out once per pair; layout asks
// for every pair it lays out, and a known pair below kDirectGlyphCodes is found at once.
inline float GetPairAdvance(TextFont& font, const std::uint32_t previous, const std::uint32_t code) {
    if (previous < kDirectGlyphCodes && code < kDirectGlyphCodes && !font.directPairs.empty()) {
        const float known = font.directPairs[std::size_t{previous} * kDirectGlyphCodes + code];
        if (!std::isnan(known)) return known;
    }
    return FindOrComputePairAdvance(font, previous, code);
}
float GetFixedPitchAdvance(TextFont& font, std::uint32_t previous, std::uint32_t code);

}  // namespace tessera::text
