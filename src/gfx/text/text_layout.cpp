#include "gfx/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/text/glyph_cache.h"
#include "gfx/text/text_draw.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_font.h"
#include "gfx/text/text_tokens.h"

namespace tessera::text {
namespace {

// Bounds for turning floats into whole numbers without overflow.
constexpr double kWholeLimit = 1.0e9;
// The most bytes of a text that are laid out (byte counts are ints).
constexpr std::size_t kLongestText = 0x7FFFFFFF;

long WholePart(const double value) {
    if (!(value > -kWholeLimit)) return value > 0 ? static_cast<long>(kWholeLimit) : -static_cast<long>(kWholeLimit);
    if (value > kWholeLimit) return static_cast<long>(kWholeLimit);
    return static_cast<long>(value);
}

long RoundHalfAway(const double value) {
    return WholePart(value + (value < 0 ? -0.5 : 0.5));
}

// White space as the C locale's classification has it (the program keeps that locale), without
// the library call for every character a line break looks at.
bool IsAsciiSpace(const int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsWhiteCode(const std::int32_t code) {
    return IsAsciiSpace(code);
}

bool IsDrawnCharacter(const TextToken& token) {
    return (token.kind == kTokenChar || token.kind == kTokenBar) && token.code >= 0;
}

// The next token within `remaining` bytes; false at the end of the count or the text.
bool NextToken(const char* const p, const int remaining, const std::uint32_t flags, TextToken* token) {
    if (remaining <= 0 || *p == '\0') return false;
    *token = ParseTextToken(p, static_cast<std::size_t>(remaining), flags);
    token->length = std::min(token->length, remaining);
    return true;
}

float Advance(TextFont& font, const std::uint32_t flags, const std::uint32_t previous, const std::uint32_t code) {
    return (flags & kTextFixedPitch) != 0 ? GetFixedPitchAdvance(font, previous, code)
                                          : GetPairAdvance(font, previous, code);
}

// The line height in output units for measuring: the font's own for a height of 0 or flag 0x4.
float MeasureHeightPixels(TextFont& font, float height, const std::uint32_t flags, const bool naturalForWorld) {
    const bool world = (flags & kTextWorld) != 0;
    if ((!world || naturalForWorld) && (height == 0.0f || (flags & kTextFontLineHeight) != 0)) {
        height = GetTextFontHeight(&font);
    }
    const float pixels = ToPixelsY(world, height);
    return pixels > 0.0f ? pixels : static_cast<float>(std::max(font.cellHeight, 1));
}

// Walks the glyphs of a text as FitTextWidth and MeasureTextWidth do.
struct GlyphWalk {
    TextFont& font;
    std::uint32_t flags;
    int spacing;
    float pen = 0.0f;
    float lastWidth = 0.0f;
    std::uint32_t previous = 0;
    bool first = true;

    // The step to a glyph of the given code (the advance from the glyph before it, and its slot):
    // false when it has none.
    bool Step(const std::uint32_t code, float* step, float* width, float* advance = nullptr,
              GlyphSlot** found = nullptr) {
        GlyphSlot* const slot = GlyphCache(font, code);
        if (slot == nullptr) return false;
        const float pair = first ? 0.0f : Advance(font, flags, previous, code);
        *step = first ? 0.0f : pair + static_cast<float>(spacing);
        *width = static_cast<float>(slot->bitmap->width);
        if (advance != nullptr) *advance = pair;
        if (found != nullptr) *found = slot;
        return true;
    }
    void Take(const std::uint32_t code, const float step, const float width) {
        pen += step;
        lastWidth = width;
        previous = code;
        first = false;
    }
};

void LinkToFont(TextBlock& block, TextFont* const font) {
    if (block.font == font) {
        if (font != nullptr && std::find(font->blocks.begin(), font->blocks.end(), &block) == font->blocks.end()) {
            font->blocks.push_back(&block);
        }
        return;
    }
    if (block.font != nullptr) {
        auto& old = block.font->blocks;
        old.erase(std::remove(old.begin(), old.end(), &block), old.end());
    }
    block.font = font;
    if (font != nullptr) font->blocks.push_back(&block);
}

float MinimumLineHeight() {
    const int screen = GetScreenPixelHeight();
    return screen > 0 ? static_cast<float>(kMinimumFontPixels) / screen : 0.0f;
}

void SetEffectiveLineHeight(TextBlock& block) {
    const float minimum = MinimumLineHeight();
    block.effectiveLineHeight = block.lineHeight >= minimum ? block.lineHeight : minimum;
}

// MeasureTextWidth's result for the widest line's pixels.
float MeasuredWidth(TextFont& font, const float height, const std::uint32_t flags, const float widestPixels) {
    const float hp = MeasureHeightPixels(font, height, flags, true);
    const int cell = std::max(font.cellHeight, 1);
    const int screenWidth = std::max(GetScreenPixelWidth(), 1);
    return static_cast<float>(RoundHalfAway(std::max(0.0f, widestPixels)) * hp / cell / screenWidth);
}

// FindLineBreak's look at the tokens of a fitted text, one after another, so that the fitting walk
// can make it on its way: the last run of white space, and a line feed that ends the line.
class LineBreakScan {
  public:
    // The token at `at`; false once a line feed ends the line (later tokens are not looked at).
    bool Take(const TextToken& token, const int at) {
        if (token.kind == kTokenNewline) {
            newlineAt_ = at;
            newlineEnd_ = at + token.length;
            return false;
        }
        if (IsDrawnCharacter(token)) {
            const bool white = IsWhiteCode(token.code);
            if (token.code == ' ') hasSpace_ = true;
            if (white && !lastWhite_) runStart_ = at;
            if (white) runEnd_ = at + token.length;
            lastWhite_ = white;
        }
        return true;
    }
    // The bytes of the line and where the next one starts, for tokens taken up to `walked`.
    int Finish(const char* const text, const int walked, const std::uint32_t flags,
               const char** const next) const {
        if (newlineAt_ >= 0) {
            *next = text + newlineEnd_;
            return newlineAt_;
        }
        if (!hasSpace_) {
            *next = text + walked;
            return walked;
        }
        if (lastWhite_ || (flags & kTextBreakAnywhere) != 0) {
            const char* p = text + walked;
            while (*p != '\0' && *p != '\n' && IsAsciiSpace(static_cast<unsigned char>(*p))) ++p;
            if (*p != '\0') {
                const TextToken after = ParseTextToken(p, std::strlen(p), flags);
                if (after.kind == kTokenNewline) p += after.length;
            }
            *next = p;
            return walked;
        }
        *next = text + runEnd_;
        return runStart_;
    }

  private:
    bool hasSpace_ = false;
    bool lastWhite_ = false;
    int runStart_ = 0;
    int runEnd_ = 0;
    int newlineAt_ = -1;
    int newlineEnd_ = 0;
};

// Where a token ends in a fitted line, and the pixel width its text up to there measures.
struct MeasuredEnd {
    int bytes;
    float pixels;
};

// FitTextWidth, noting after each token whose glyphs all fit the width the text up to it
// measures (MeasureTextWidth's walk of those bytes is this one's, step for step).
int FitAndNoteWidths(TextFont& font, const char* const text, float height, const float widthLimit,
                     const int byteCount, float* const width, const float letterSpacing,
                     const std::uint32_t flags, int* const bytes, std::vector<MeasuredEnd>* const ends,
                     LineBreakScan* const scan, FittedGlyphs* const glyphs = nullptr) {
    if (width != nullptr) *width = 0.0f;
    if (bytes != nullptr) *bytes = 0;
    if (text == nullptr) return 0;
    const bool world = (flags & kTextWorld) != 0;
    const float hp = MeasureHeightPixels(font, height, flags, false);
    const int cell = std::max(font.cellHeight, 1);
    const double screenWidth = world ? 1.0 : GetScreenPixelWidth();
    const long limit = WholePart(static_cast<double>(widthLimit) * screenWidth * cell / hp + 1.0);
    GlyphWalk walk{font, flags, static_cast<int>(WholePart(static_cast<double>(font.pixelSize) * letterSpacing))};
    int count = 0;
    int walked = 0;
    TextToken token;
    if (glyphs != nullptr) {
        glyphs->glyphs.clear();
        glyphs->slotDrops = font.slotDrops;
    }
    while (NextToken(text + walked, byteCount - walked, flags, &token)) {
        const int at = walked;
        if (scan != nullptr) scan->Take(token, walked);
        walked += token.length;
        if (token.kind == kTokenNewline) break;
        const auto code = static_cast<std::uint32_t>(token.code);
        float step = 0.0f;
        float glyphWidth = 0.0f;
        float advance = 0.0f;
        GlyphSlot* slot = nullptr;
        if (IsDrawnCharacter(token) && walk.Step(code, &step, &glyphWidth, &advance, &slot)) {
            if (walk.pen + step + glyphWidth > static_cast<float>(limit)) break;
            if (glyphs != nullptr)
                glyphs->glyphs.push_back({at, code, slot, walk.previous, !walk.first, advance});
            walk.Take(code, step, glyphWidth);
            ++count;
        }
        if (ends != nullptr) ends->push_back({walked, walk.pen + walk.lastWidth});
    }
    if (width != nullptr) {
        *width = static_cast<float>(RoundHalfAway(walk.pen + walk.lastWidth) * hp / cell / screenWidth);
    }
    if (bytes != nullptr) *bytes = walked;
    return count;
}

// LayoutLine over the `rest` bytes up to the text's end, noting the fitted ends in `ends` and,
// when given, the fitted glyphs in `glyphs` (the caller's, so that a block's lines share their
// memory).
void LayoutLineWithin(TextFont& font, const char* const text, const int rest, const float height,
                      const float widthLimit, int* const byteCount, float* const width,
                      const char** const next, const std::uint32_t flags, const float letterSpacing,
                      std::vector<MeasuredEnd>& ends, FittedGlyphs* const glyphs) {
    int fitted = 0;
    float fittedWidth = 0.0f;
    ends.clear();
    // The break is looked for among the fitted tokens: the walk that fits them notes them.
    LineBreakScan scan;
    FitAndNoteWidths(font, text, height, widthLimit, rest, &fittedWidth, letterSpacing, flags, &fitted, &ends,
                     &scan, glyphs);
    if (fitted >= rest) {
        *byteCount = rest;
        *width = fittedWidth;
        *next = nullptr;
        return;
    }
    int bytes = scan.Finish(text, fitted, flags, next);
    bytes = TrimTrailingSpace(text, bytes);
    *byteCount = bytes;
    // The line mostly ends where a fitted token does, whose measure the fitting walk noted; a
    // line that takes the glyph that did not fit, or ends inside a token, is measured anew.
    const auto end =
        std::find_if(ends.rbegin(), ends.rend(), [bytes](const MeasuredEnd& e) { return e.bytes <= bytes; });
    if (end == ends.rend() || end->bytes != bytes) {
        MeasureTextWidth(font, text, bytes, height, width, letterSpacing, flags);
        return;
    }
    *width = MeasuredWidth(font, height, flags, end->pixels);
}

}  // namespace

int LineLimit(const float boxHeight, const float lineSpacing, const float lineHeight) {
    const double step = static_cast<double>(lineSpacing) + lineHeight;
    if (!(step > 0.0)) return -1;
    return static_cast<int>(RoundHalfAway(boxHeight / step));
}

int SetupTextBlock(TextBlock& block, const float lineHeight, const float position[3], const float boxWidth,
                   const float boxHeight, TextFont* const font, const char* const text, const int verticalJustify,
                   const int horizontalJustify, const float lineSpacing, const std::uint32_t flags,
                   const std::uint32_t color, const float letterSpacing) {
    block.text = text != nullptr ? text : "";
    block.boxWidth = boxWidth;
    block.boxHeight = boxHeight;
    block.lineSpacing = lineSpacing;
    block.x = position != nullptr ? position[0] : 0.0f;
    block.y = position != nullptr ? position[1] : 0.0f;
    block.z = position != nullptr ? position[2] : 0.0f;
    block.verticalJustify = verticalJustify;
    block.horizontalJustify = horizontalJustify;
    block.flags = flags;
    block.color = color;
    block.letterSpacing = letterSpacing;
    block.dirty = false;
    if (!block.IsWorld()) block.z = 0.0f;
    LinkToFont(block, font);
    block.lineHeight = (flags & kTextFontLineHeight) != 0 && !block.IsWorld() ? GetTextFontHeight(font) : lineHeight;
    SetEffectiveLineHeight(block);
    LayoutText(block);
    return 1;
}

void LayoutText(TextBlock& block) {
    ClearTextLines(block);
    block.dirty = false;
    if (block.font == nullptr) {
        ComputeTextOrigin(block);
        return;
    }
    TextFont& font = *block.font;
    const bool world = block.IsWorld();
    const float h = ToPixelsY(world, block.effectiveLineHeight);
    const float s = ToPixelsY(world, block.lineSpacing + block.effectiveLineHeight);
    float pen[3] = {0.0f, -h, block.z};
    const int limit = LineLimit(block.boxHeight, block.lineSpacing, block.effectiveLineHeight);
    std::uint32_t color = block.color;
    const char* p = block.text.c_str();
    // Every line measures its rest up to here: known once, not looked for again at each line.
    const char* const end = p + std::min(BoundedLength(p, block.text.size()), kLongestText);
    std::vector<MeasuredEnd> ends;
    FittedGlyphs glyphs;
    int lines = 0;
    while (p < end && *p != '\0' && (limit < 0 || lines < limit)) {
        const TextToken token = ParseTextToken(p, static_cast<std::size_t>(end - p), block.flags);
        if (token.kind == kTokenNewline) {
            p += token.length;
            AddTextLine(block);
            ++lines;
            pen[1] -= s;
            continue;
        }
        int bytes = 0;
        float width = 0.0f;
        const char* next = nullptr;
        LayoutLineWithin(font, p, static_cast<int>(end - p), block.effectiveLineHeight, block.boxWidth,
                         &bytes, &width, &next, block.flags, block.letterSpacing, ends, &glyphs);
        if (bytes == 0 && (next == nullptr || *next == '\0')) break;
        if (block.horizontalJustify == 2) {
            pen[0] = ToPixelsX(world, -width);
        } else if (block.horizontalJustify == 1) {
            pen[0] = ToPixelsX(world, -width * 0.5f);
        } else {
            pen[0] = 0.0f;
        }
        std::uint32_t used = 0;
        BuildLineQuads(block, p, bytes, &color, pen, &used, &glyphs);
        block.usedPages |= used;
        ++lines;
        pen[1] -= s;
        if ((block.flags & kTextSingleLine) != 0 || next == nullptr) break;
        // Every line moves on by at least one token, so no text can hold the loop.
        p = next > p ? next : p + token.length;
    }
    ComputeTextOrigin(block);
    BuildQuadIndices(block);
    if ((block.flags & kTextShadow) != 0) BuildShadowVertices(block);
}

void LayoutLine(TextFont& font, const char* const text, const float height, const float widthLimit,
                int* const byteCount, float* const width, const char** const next, const std::uint32_t flags,
                const float letterSpacing) {
    const int rest = static_cast<int>(std::min<std::size_t>(std::strlen(text), kLongestText));
    std::vector<MeasuredEnd> ends;
    LayoutLineWithin(font, text, rest, height, widthLimit, byteCount, width, next, flags, letterSpacing, ends,
                     nullptr);
}

int FitTextWidth(TextFont& font, const char* const text, float height, const float widthLimit, const int byteCount,
                 float* const width, const float letterSpacing, const std::uint32_t flags, int* const bytes) {
    return FitAndNoteWidths(font, text, height, widthLimit, byteCount, width, letterSpacing, flags, bytes,
                            nullptr, nullptr);
}

void MeasureTextWidth(TextFont& font, const char* const text, const int byteCount, const float height,
                      float* const width, const float letterSpacing, const std::uint32_t flags) {
    if (width == nullptr) return;
    *width = 0.0f;
    if (text == nullptr) return;
    GlyphWalk walk{font, flags, static_cast<int>(WholePart(static_cast<double>(font.pixelSize) * letterSpacing))};
    float widest = 0.0f;
    int walked = 0;
    TextToken token;
    while (NextToken(text + walked, byteCount - walked, flags, &token)) {
        walked += token.length;
        if (token.kind == kTokenNewline) {
            widest = std::max(widest, walk.pen + walk.lastWidth);
            // Each line is measured on its own: no advance reaches back into the line before.
            walk.pen = 0.0f;
            walk.lastWidth = 0.0f;
            walk.first = true;
            continue;
        }
        if (!IsDrawnCharacter(token)) continue;
        const auto code = static_cast<std::uint32_t>(token.code);
        float step = 0.0f;
        float glyphWidth = 0.0f;
        if (walk.Step(code, &step, &glyphWidth)) walk.Take(code, step, glyphWidth);
    }
    *width = MeasuredWidth(font, height, flags, std::max(widest, walk.pen + walk.lastWidth));
}

int FindLineBreak(const char* const text, const int byteCount, const std::uint32_t flags, const char** const next) {
    LineBreakScan scan;
    int walked = 0;
    TextToken token;
    while (NextToken(text + walked, byteCount - walked, flags, &token)) {
        if (!scan.Take(token, walked)) break;
        walked += token.length;
    }
    return scan.Finish(text, walked, flags, next);
}

int TrimTrailingSpace(const char* const text, const int byteCount) {
    int end = byteCount;
    while (end > 0 && IsAsciiSpace(static_cast<unsigned char>(text[end - 1]))) --end;
    return end > 0 ? end : byteCount;
}

void ComputeTextOrigin(TextBlock& block) {
    const int lines = block.lineCount;
    block.totalHeight =
        lines > 0 ? static_cast<float>(lines - 1) * block.lineSpacing + static_cast<float>(lines) * block.effectiveLineHeight
                  : 0.0f;
    float anchorX = block.x;
    if (block.horizontalJustify == 1) anchorX += block.boxWidth / 2;
    if (block.horizontalJustify == 2) anchorX += block.boxWidth;
    float anchorY = block.y;
    if (block.verticalJustify == 0) {
        anchorY += block.boxHeight;
    } else if (block.verticalJustify == 2) {
        anchorY += block.totalHeight;
    } else {
        anchorY += (block.boxHeight - block.totalHeight) / 2 + block.totalHeight;
    }
    const DeviceViewport viewport = GetViewport();
    const float width = viewport.right - viewport.left;
    const float height = viewport.bottom - viewport.top;
    block.originX = width != 0.0f ? anchorX / width : anchorX;
    block.originY = height != 0.0f ? anchorY / height : anchorY;
}

void SetTextColor(TextBlock& block, const std::uint32_t color) {
    if (block.color == color) return;
    block.color = color;
    if ((color >> 24) < (block.shadowColor >> 24)) block.shadowColor = (block.shadowColor & 0xFFFFFFu) | (color & 0xFF000000u);
    if ((block.flags & kTextSingleColor) == 0) LayoutText(block);
}

void SetTextPosition(TextBlock& block, const float position[3]) {
    if (position == nullptr) return;
    block.x = position[0];
    block.y = position[1];
    block.z = block.IsWorld() ? position[2] : 0.0f;
    ComputeTextOrigin(block);
    if (block.group != nullptr) RefreshTextMatrixEntry(block);
}

void RefreshTextHeight(TextBlock& block) {
    if ((block.flags & kTextFontLineHeight) != 0) block.lineHeight = GetTextFontHeight(block.font);
    SetEffectiveLineHeight(block);
    LayoutText(block);
}

void SetTextLetterSpacing(TextBlock& block, const float spacing) {
    if (block.letterSpacing == spacing) return;
    block.letterSpacing = spacing;
    LayoutText(block);
}

void SetTextShadow(TextBlock& block, const float offset[2], const std::uint32_t color) {
    if (offset != nullptr) {
        block.shadowX = offset[0];
        block.shadowY = offset[1];
    }
    block.shadowColor = color;
    if ((block.color >> 24) < (color >> 24)) block.shadowColor = (color & 0xFFFFFFu) | (block.color & 0xFF000000u);
}

void BuildShadowVertices(TextBlock& block) {
    const float dx = ToPixelsX(false, block.shadowX);
    const float dy = ToPixelsY(false, block.shadowY);
    const float dz = block.IsWorld() ? -1.0f : 0.0f;
    for (int l = 0; l < block.lineCount; ++l) {
        TextLine& line = block.lines[static_cast<std::size_t>(l)];
        for (int b = 0; b < line.batchCount; ++b) {
            GlyphBatch& batch = line.batches[static_cast<std::size_t>(b)];
            batch.shadowPositions = batch.positions;
            for (std::size_t v = 0; v + 2 < batch.shadowPositions.size(); v += 3) {
                batch.shadowPositions[v] += dx;
                batch.shadowPositions[v + 1] += dy;
                batch.shadowPositions[v + 2] += dz;
            }
        }
    }
}

void FreeShadowVertices(TextBlock& block) {
    for (int l = 0; l < block.lineCount; ++l) {
        TextLine& line = block.lines[static_cast<std::size_t>(l)];
        for (int b = 0; b < line.batchCount; ++b) line.batches[static_cast<std::size_t>(b)].shadowPositions.clear();
    }
}

}  // namespace tessera::text
