#pragma once
// The records of the text engine: a font at one pixel size with its glyph pages, and a laid-out
// text block with its lines of glyph quads. The engine keeps and recycles them (text_engine.h);
// callers hold only pointers it gave out.

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/render_device.h"

namespace tessera::text {

class FontFace;
struct TextBlock;

inline constexpr int kGlyphPageSize = 256;
inline constexpr int kGlyphPageCount = 8;
inline constexpr int kMaxPixelSize = 32;
// Characters below this code are found without a table lookup: layout asks for each laid-out
// character's slot and pair advance several times.
inline constexpr std::uint32_t kDirectGlyphCodes = 128;

// Font flags.
inline constexpr std::uint32_t kFontOutline = 0x1;
inline constexpr std::uint32_t kFontHinting = 0x2;
inline constexpr std::uint32_t kFontSmoothPages = 0x4;

// One character rendered to 8-bit coverage, rows top first, `pitch` bytes a row.
struct GlyphBitmap {
    std::uint32_t code = 0;
    std::vector<std::uint8_t> coverage;
    // Not yet written into its page.
    bool dirty = true;
    int width = 0;
    int rows = 0;
    // The width of its slot: the glyph's, plus 2 for an outlined font.
    int slotWidth = 0;
    float advance = 0.0f;
    int pitch = 0;
    // Pixels the quad moves up so that a glyph sticking out of its cell stays on the baseline.
    int correction = 0;
    // Empty rows between the cell's top and the glyph's first row.
    int rowsAbove = 0;
    float vTop = 0.0f;
    float uLeft = 0.0f;
    float vBottom = 0.0f;
    float uRight = 0.0f;
    bool uvValid = false;
};

// A cached glyph's place in a page: columns first to last (inclusive) of one row.
struct GlyphSlot {
    std::uint32_t code = 0;
    // The font's count of glyph lookups at the slot's last one: the lowest is the least recently
    // used slot, which gives way when no page has room.
    std::uint64_t lastUse = 0;
    bool placed = false;
    int page = 0;
    int row = 0;
    int first = 0;
    int last = 0;
    GlyphBitmap* bitmap = nullptr;
};

// One band of a page, cell height tall.
struct GlyphRow {
    // An estimate of the widest free run, used to reject quickly.
    unsigned freeWidth = kGlyphPageSize;
    // Ascending columns.
    std::vector<GlyphSlot*> slots;
};

struct TextFont;

struct GlyphPage {
    // Glyph pixels must be written before the next upload.
    bool dirty = true;
    // ARGB pixels, made on the first fill.
    std::vector<std::uint32_t> pixels;
    DeviceTexture* texture = nullptr;
    // The device generation the texture belongs to.
    std::uint32_t generation = 0;
    TextFont* owner = nullptr;
    int index = 0;
    // Empty until the page is first used.
    std::vector<GlyphRow> rows;
    bool InUse() const { return !rows.empty(); }
};

struct GlyphPairEntry {
    bool fixedValid = false;
    bool proportionalValid = false;
    float proportional = 0.0f;
    float fixed = 0.0f;
};

struct TextFont {
    TextFont() = default;
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;
    ~TextFont();

    // The blocks laid out with this font.
    std::vector<TextBlock*> blocks;
    std::unordered_map<std::uint32_t, std::unique_ptr<GlyphBitmap>> bitmaps;
    // Slots (a list: rows point at them, so they never move); the table finds them by character.
    std::list<GlyphSlot> slots;
    std::unordered_map<std::uint32_t, std::list<GlyphSlot>::iterator> slotTable;
    // The table's slots of the codes below kDirectGlyphCodes (null: not cached).
    std::array<GlyphSlot*, kDirectGlyphCodes> directSlots{};
    // Glyph lookups so far (GlyphSlot::lastUse).
    std::uint64_t glyphUses = 0;
    // Slots dropped so far: a slot noted while this stays the same still holds its glyph.
    std::uint64_t slotDrops = 0;
    std::unordered_map<std::uint64_t, GlyphPairEntry> pairs;
    // The proportional advances of the pairs of codes below kDirectGlyphCodes, previous code
    // first, NaN until asked (empty until the first is).
    std::vector<float> directPairs;
    FontFace* face = nullptr;
    // 1 to 32.
    int pixelSize = 0;
    // The pixel size, or 2 less for an outlined font above 2 pixels.
    int renderSize = 0;
    std::string name;
    int cellHeight = 0;
    // Pixel row of the baseline from the cell's top.
    int baseline = 0;
    std::uint32_t flags = 0;
    // Screen units (1.0 the screen height).
    float requestedHeight = 0.0f;
    float effectiveHeight = 0.0f;
    // Horizontal pixels per em / design units per em.
    float designScale = 0.0f;
    std::array<GlyphPage, kGlyphPageCount> pages;
    std::uint32_t generation = 0;
};

// The quads of one glyph page in one line.
struct GlyphBatch {
    std::vector<float> positions;  // x, y, z a vertex
    std::vector<float> shadowPositions;
    std::vector<std::uint32_t> colors;
    std::vector<float> texCoords;  // u, v a vertex
    std::vector<std::uint16_t> indices;
    std::vector<float> savedPositions;
    std::vector<float> savedShadowPositions;
    int VertexCount() const { return static_cast<int>(positions.size() / 3); }
    void Clear();
};

struct TextLine {
    // Index = page index; the first `batchCount` are in use (the rest keep their memory).
    std::vector<GlyphBatch> batches;
    int batchCount = 0;
};

class TextGroup;

// Block flags.
inline constexpr std::uint32_t kTextShadow = 0x1;
inline constexpr std::uint32_t kTextSingleLine = 0x2;
inline constexpr std::uint32_t kTextFontLineHeight = 0x4;
inline constexpr std::uint32_t kTextSingleColor = 0x8;
inline constexpr std::uint32_t kTextFixedPitch = 0x10;
inline constexpr std::uint32_t kTextBreakAnywhere = 0x40;
inline constexpr std::uint32_t kTextWorld = 0x80;

struct TextBlock {
    TextGroup* group = nullptr;
    float lineHeight = 0.02f;
    float effectiveLineHeight = 0.02f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::uint32_t color = 0xFFFFFFFFu;
    std::uint32_t shadowColor = 0xFF000000u;
    float shadowX = 0.00125f;
    float shadowY = -0.00125f;
    float boxWidth = 1.0f;
    float boxHeight = 1.0f;
    TextFont* font = nullptr;
    // The first `lineCount` are in use; the rest keep their memory for the next layout.
    std::vector<TextLine> lines;
    int lineCount = 0;
    std::string text;
    int verticalJustify = 0;    // 0 top, 1 middle, 2 bottom
    int horizontalJustify = 0;  // 0 left, 1 centre, 2 right
    float lineSpacing = 0.0f;
    std::uint32_t flags = 0;
    // The anchor of the first line's top, as fractions of the viewport.
    float originX = 0.0f;
    float originY = 0.0f;
    // Bit i: a quad lay in glyph page i (only ever OR-ed in).
    std::uint32_t usedPages = 0;
    // A page the block uses lost a slot: lay out again before drawing.
    bool dirty = false;
    float totalHeight = 0.0f;
    // A fraction of the font's pixel size.
    float letterSpacing = 0.0f;
    bool IsWorld() const { return (flags & kTextWorld) != 0; }
};

}  // namespace tessera::text
