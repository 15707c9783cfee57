#pragma once
// The glyph cache of a font: up to eight 256 x 256 pages, each cut into rows one cell high, in
// which rendered glyphs are packed left to right. Pixels reach a page lazily: placing a glyph
// marks it dirty, and the page texture's fill callback writes what is dirty when the device asks.
// With every page full the least recently used glyph gives way, and the blocks whose quads use
// its page are laid out again before they are next drawn.

#include <cstdint>

#include "gfx/text/text_types.h"

namespace tessera::text {

// GlyphCache past the direct slots: the table, and on a miss the rendering and placing.
GlyphSlot* FindOrMakeGlyphSlot(TextFont& font, std::uint32_t code);

// The slot of a character, rendering and placing it on a miss; null when the face has no glyph
// for it or no room could be made. A slot's bitmap always has valid texture coordinates. Layout
// asks for every character it lays out: a cached one below kDirectGlyphCodes is found at once.
inline GlyphSlot* GlyphCache(TextFont& font, const std::uint32_t code) {
    if (code < kDirectGlyphCodes) {
        if (GlyphSlot* const slot = font.directSlots[code]) {
            slot->lastUse = ++font.glyphUses;
            return slot;
        }
    }
    return FindOrMakeGlyphSlot(font, code);
}
// Takes a character's slot out of the cache (its table entries and its place in the list); the
// row it lies in keeps it until FreeRowSpan.
void ForgetGlyphSlot(TextFont& font, std::uint32_t code);
// Pages in use (0 to 8).
int CountFontPages(const TextFont& font);
// Has the device refill every dirty page before it next draws with it (making missing textures).
void InvalidateDirtyPages(TextFont& font);
// Marks every block of the font that used the page for a new layout.
void InvalidateTextsUsingPage(TextFont& font, int page);
// Forgets every page, slot, bitmap and pair advance of the font.
void ResetGlyphCache(TextFont& font);
// The device texture of a page, made (or made again for a new device) when missing; null without
// a device.
DeviceTexture* GetPageTexture(GlyphPage& page);

// Places a slot whose bitmap is set into a row: false when it does not fit.
bool PlaceInRow(GlyphRow& row, GlyphSlot& slot, int rowIndex, int cellHeight);
// Takes a slot out of its row and recomputes the row's free width.
void FreeRowSpan(GlyphRow& row, const GlyphSlot* victim);
void ComputeSlotUVs(GlyphSlot& slot, int rowIndex, int cellHeight);
// True when the device puts texel centres on whole coordinates (capability word 1 is 0): texture
// coordinates and screen quads then shift by half a texel. Read again for every new device.
bool DeviceUsesHalfTexelOffsets();

// The page textures' fill callback; the user data is the GlyphPage.
void FillGlyphPage(int phase, int width, int height, int level, void* userData, int* pitch, const void** pixels);
// Black with alpha 32 per touching glyph pixel around the glyph pixels of the area.
void DrawGlyphOutline(GlyphPage& page, int x0, int y0, int width, int height);

}  // namespace tessera::text
