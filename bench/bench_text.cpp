// The text engine with the demo font on a 640 x 480 screen over the null device: a glyph-cache
// hit, packing glyphs into a row, filling a glyph page, laying out a 2 KB paragraph into glyph
// quads (against a plain measure, break and quad loop over the outline-font library itself) and
// building one line's quads.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/text/font_face.h"
#include "gfx/text/glyph_cache.h"
#include "gfx/text/text_draw.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_layout.h"
#include "peer_comparison.h"

namespace tessera::text {
namespace {

const std::string kFontPath = std::string(TESSERA_DATA_DIR) + "/fonts/DejaVuSans.ttf";

// About 2 KB of words with a colour code now and then.
std::string Paragraph() {
    // With (i * 7 + i / 3) % 16 the words open "the with and boxes" (entries 0, 7, 14, 6), and the
    // order repeats after 24 words. There is no random source, so each run lays out the same text.
    const char* const words[] = {"the",   "engine", "lays",  "out", "text", "in",     "boxes", "with",
                                 "lines", "that",   "break", "at",  "white", "space", "and",  "|cFFFF8000colour|r"};
    std::string text;
    for (std::size_t i = 0; text.size() < 2048; ++i) {
        text += words[(i * 7 + i / 3) % 16];
        text += ' ';
    }
    // The loop stops at the first word that reaches 2048 bytes, so the text may overshoot. Cutting
    // it back fixes the size, and the last word may end short.
    text.resize(2048);
    return text;
}

// Sets up in dependency order: facade reset, device, text engine, font; the destructor stops the
// text engine before it resets the facade. A null font after construction means there is none to
// measure, so users of this struct test it first. Text blocks have to be destroyed before an
// Engine goes out of scope.
struct Engine {
    TextFont* font = nullptr;
    Engine() {
        ResetDeviceFacade();
        CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 1);
        StartTextEngine();
        CreateTextFont(kFontPath.c_str(), &font, 0.03f, 0);
    }
    ~Engine() {
        StopTextEngine();
        ResetDeviceFacade();
    }
};

void BM_GlyphCacheHit(benchmark::State& state) {
    Engine engine;
    if (engine.font == nullptr) return state.SkipWithError("no font");
    // Asks for the eight codes once before timing, so that the timed loop finds them cached
    // instead of paying for the first lookup of each.
    for (const char c : std::string("abcdefgh")) GlyphCache(*engine.font, static_cast<unsigned char>(c));
    std::uint32_t code = 'a';
    for (auto _ : state) {
        benchmark::DoNotOptimize(GlyphCache(*engine.font, code));
        code = code == 'h' ? 'a' : code + 1;
    }
}
BENCHMARK(BM_GlyphCacheHit);

void BM_PlaceInRow(benchmark::State& state) {
    // Fill a row with glyphs of 7 to 12 pixels, then free every other one and fill the gaps.
    std::vector<GlyphBitmap> bitmaps(64);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) bitmaps[i].slotWidth = 7 + static_cast<int>(i % 6);
    std::vector<GlyphSlot> slots(bitmaps.size());
    for (auto _ : state) {
        GlyphRow row;
        std::size_t placed = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // The slots outlive the row, which is new each turn, so what the last turn left in
            // them is wiped before they are placed again.
            slots[i] = GlyphSlot{};
            slots[i].bitmap = &bitmaps[i];
            if (PlaceInRow(row, slots[i], 0, 16)) ++placed;
        }
        // Even indices have widths 7, 9 and 11 in turn (7 + i % 6), so the gaps differ in size,
        // and the next loop offers the same glyphs in the same order.
        for (std::size_t i = 0; i < placed; i += 2) FreeRowSpan(row, &slots[i]);
        for (std::size_t i = 0; i < placed; i += 2) benchmark::DoNotOptimize(PlaceInRow(row, slots[i], 0, 16));
        benchmark::DoNotOptimize(row.freeWidth);
    }
}
BENCHMARK(BM_PlaceInRow);

void BM_FillGlyphPage(benchmark::State& state) {
    Engine engine;
    if (engine.font == nullptr) return state.SkipWithError("no font");
    // 559 codes, 0x21 to 0x24F, are cached before timing, so rendering them is not part of the
    // measured fill.
    for (std::uint32_t c = 0x21; c < 0x250; ++c) GlyphCache(*engine.font, c);
    GlyphPage& page = engine.font->pages[0];
    int pitch = 0;
    const void* pixels = nullptr;
    for (auto _ : state) {
        // Page and bitmaps are marked again each turn so that every fill starts with the same work
        // to do, whatever the previous one cleared. The marking itself is inside the measured
        // time.
        page.dirty = true;
        for (auto& [code, bitmap] : engine.font->bitmaps) bitmap->dirty = true;
        FillGlyphPage(kFillLevel, 256, 256, 0, &page, &pitch, &pixels);
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_FillGlyphPage);

// The peer: measure each word with the library's own advances and kerning, break greedily at
// spaces, place one pen position per character, and build each character's quad (corners,
// texture corners, colours and indices) from glyph boxes it keeps as our glyph cache keeps its
// bitmaps, so that both sides do the whole work of a laid-out block.
struct PeerGlyph {
    float width = 0;
    float height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Kept across calls: the glyph boxes stay cached, and the vectors are cleared but keep their
// capacity. wordStarts and wordGlyphs run in parallel for the word being measured.
struct PeerLayoutState {
    std::unordered_map<FT_UInt, PeerGlyph> glyphs;
    std::vector<long> wordStarts;
    std::vector<FT_UInt> wordGlyphs;
    std::vector<float> positions;
    std::vector<float> texCoords;
    std::vector<std::uint32_t> colors;
    std::vector<std::uint16_t> indices;
};

// A glyph that fails to load is stored too, with a zero box, so it is not tried again. The
// returned reference survives later insertions, because unordered_map does not move its elements.
const PeerGlyph& PeerGlyphOf(const FT_Face face, PeerLayoutState& state, const FT_UInt index) {
    const auto found = state.glyphs.find(index);
    if (found != state.glyphs.end()) return found->second;
    PeerGlyph glyph;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) == 0) {
        glyph.width = static_cast<float>(face->glyph->metrics.width >> 6);
        glyph.height = static_cast<float>(face->glyph->metrics.height >> 6);
    }
    // A fake atlas place per glyph: only the copying of texture corners matters here.
    const float cell = static_cast<float>(state.glyphs.size() % 16) / 16.0f;
    // The fifth glyph finds 4 entries in the map and gets 0.25 to 0.3125 on both axes; the
    // seventeenth starts again at 0.
    glyph.u0 = cell;
    glyph.v0 = cell;
    glyph.u1 = cell + 1.0f / 16;
    glyph.v1 = cell + 1.0f / 16;
    return state.glyphs.emplace(index, glyph).first->second;
}

void PeerQuad(PeerLayoutState& state, const PeerGlyph& glyph, const float x, const float y, const float h) {
    // Must be read before the corners are appended. With two quads stored there are 24 floats, so
    // base is 8 and the indices become 8, 9, 10, 8, 10, 11. The 2048 characters need at most 8192
    // vertices, which fits 16 bits.
    const auto base = static_cast<std::uint16_t>(state.positions.size() / 3);
    state.positions.insert(state.positions.end(), {x, y, 0, x + glyph.width, y, 0, x + glyph.width, y + h, 0, x, y + h, 0});
    state.texCoords.insert(state.texCoords.end(),
                           {glyph.u0, glyph.v1, glyph.u1, glyph.v1, glyph.u1, glyph.v0, glyph.u0, glyph.v0});
    state.colors.insert(state.colors.end(), 4, 0xFFFFFFFFu);
    for (const std::uint16_t corner : {0, 1, 2, 0, 2, 3}) state.indices.push_back(static_cast<std::uint16_t>(base + corner));
}

int PeerLayout(const FT_Face face, const std::string& text, const long boxPixels, const float lineHeight,
               PeerLayoutState& state) {
    state.positions.clear();
    state.texCoords.clear();
    state.colors.clear();
    state.indices.clear();
    int lines = 1;
    long pen = 0;
    FT_UInt previous = 0;
    const bool kerning = FT_HAS_KERNING(face);
    FT_Fixed space = 0;
    FT_Get_Advance(face, FT_Get_Char_Index(face, ' '), FT_LOAD_NO_HINTING, &space);
    // Advances are 16.16 fixed point and kerning is 26.6, hence the shifts by 16 here and by 6
    // below; both drop to whole pixels.
    const long spaceWidth = space >> 16;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        long word = 0;
        FT_UInt last = previous;
        state.wordStarts.clear();
        state.wordGlyphs.clear();
        for (std::size_t k = i; k < end; ++k) {
            const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(text[k]));
            FT_Fixed advance = 0;
            FT_Get_Advance(face, index, FT_LOAD_NO_HINTING, &advance);
            // Glyph index 0 stands for no predecessor, so the very first character gets no
            // kerning.
            if (kerning && last != 0) {
                FT_Vector delta{};
                FT_Get_Kerning(face, last, index, FT_KERNING_DEFAULT, &delta);
                word += delta.x >> 6;
            }
            // Stored after kerning and before the advance, relative to the word's start, so the
            // whole word can move to a new line without being measured again.
            state.wordStarts.push_back(word);
            state.wordGlyphs.push_back(index);
            word += advance >> 16;
            last = index;
        }
        // In a 320-pixel box with the pen at 300, a 20-pixel word stays and a 21-pixel word
        // breaks. The pen > 0 test keeps a word wider than the box from leaving an empty line
        // before it.
        if (pen + word > boxPixels && pen > 0) {
            ++lines;
            pen = 0;
        }
        const float y = -lineHeight * static_cast<float>(lines);
        for (std::size_t k = 0; k < state.wordStarts.size(); ++k) {
            PeerQuad(state, PeerGlyphOf(face, state, state.wordGlyphs[k]),
                     static_cast<float>(pen + state.wordStarts[k]), y, lineHeight);
        }
        pen += word + spaceWidth;
        previous = last;
        i = end + 1;
    }
    return lines;
}

void BM_LayoutParagraph(benchmark::State& state) {
    Engine engine;
    if (engine.font == nullptr || engine.font->face == nullptr) return state.SkipWithError("no font");
    const std::string text = Paragraph();
    const float position[3] = {0.1f, 0.1f, 0.0f};
    TextBlock* block = nullptr;
    CreateTextBlock(engine.font, text.c_str(), 0.03f, position, 0.5f, 10.0f, 0.0f, &block, 0, 0, 0, nullptr, 0.0f);
    const FT_Face face = engine.font->face->face();
    PeerLayoutState peer;
    const auto lineHeight = static_cast<float>(engine.font->pixelSize);
    bench::CompareWithPeer(
        state, [&] { LayoutText(*block); benchmark::DoNotOptimize(block->lineCount); },
        [&] {
            // Both sides share the engine's face, so the peer sets its size each turn rather than
            // rely on what our layout left. Height 0 means the same as the width. The 320 passed
            // below is half of the 640-pixel screen, matching the block's 0.5.
            FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(engine.font->pixelSize), 0);
            benchmark::DoNotOptimize(PeerLayout(face, text, 320, lineHeight, peer));
        });
    DestroyTextBlock(&block);
}
BENCHMARK(BM_LayoutParagraph)->UseManualTime();

void BM_BuildLineQuads(benchmark::State& state) {
    Engine engine;
    if (engine.font == nullptr) return state.SkipWithError("no font");
    const std::string line = "A line of eighty characters, |cFF00FF00coloured|r in part, drawn as glyph quads.";
    const float position[3] = {0.0f, 0.0f, 0.0f};
    TextBlock* block = nullptr;
    CreateTextBlock(engine.font, line.c_str(), 0.03f, position, 1.0f, 1.0f, 0.0f, &block, 0, 0, 0, nullptr, 0.0f);
    const float pen[3] = {0.0f, -14.0f, 0.0f};
    for (auto _ : state) {
        // Without this, quads from earlier turns could pile up in the block. Colour and count also
        // restart each turn, as both are passed by pointer and may come back changed.
        ClearTextLines(*block);
        std::uint32_t color = block->color;
        std::uint32_t used = 0;
        BuildLineQuads(*block, line.c_str(), static_cast<int>(line.size()), &color, pen, &used);
        benchmark::DoNotOptimize(used);
    }
    DestroyTextBlock(&block);
}
BENCHMARK(BM_BuildLineQuads);

}  // namespace
}  // namespace tessera::text
