#pragma once
// Text drawing: each line of a block holds one batch of quads per glyph page, so a line binds
// each page texture once. A screen text draws in pixel space with its own projection and view;
// a transformed text with the caller's matrices; a group draws many texts of one font page by
// page with matrices cached per block.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/matrix4.h"
#include "gfx/text/text_types.h"

namespace tessera::text {

class TextGroup {
  public:
    // Blocks by font, in the order they joined.
    std::unordered_map<TextFont*, std::vector<TextBlock*>> fonts;
    // Fonts in the order their first block joined, so groups draw in a stable order.
    std::vector<TextFont*> order;
};

// Lines and batches: recycled in place, their memory kept for the next layout.
TextLine& AddTextLine(TextBlock& block);
void ClearTextLines(TextBlock& block);
void SetLineBatchCount(TextLine& line, int count);

// The glyphs the walk that fitted a line took, in order: the line's quads take their slots and
// advances from here rather than looking each up again.
struct FittedGlyph {
    // Where the glyph's token starts in the line.
    int at = 0;
    std::uint32_t code = 0;
    GlyphSlot* slot = nullptr;
    // The walk's glyph before this one, and the advance from it without letter spacing (none for
    // the walk's first glyph).
    std::uint32_t previous = 0;
    bool hasAdvance = false;
    float advance = 0.0f;
};
struct FittedGlyphs {
    std::vector<FittedGlyph> glyphs;
    // The font's slot drops when the walk began: once they differ, a noted slot may be gone.
    std::uint64_t slotDrops = 0;
};

// Appends one line of `byteCount` bytes at the pen (x, y, z): one quad per character with a glyph.
// `fitted`, when given, holds what the walk that fitted the line found of its glyphs.
void BuildLineQuads(TextBlock& block, const char* text, int byteCount, std::uint32_t* color,
                    const float pen[3], std::uint32_t* usedPages, const FittedGlyphs* fitted = nullptr);
void BuildQuadIndices(TextBlock& block);
// Draws with the matrices currently set; each page's shadow batch before its text batch.
void DrawTextBatches(TextBlock& block);
void DrawText(TextBlock& block);
void DrawTextTransformed(TextBlock& block, const Matrix4& transform);
void BuildTextProjection(Matrix4& out, float left, float right, float top, float bottom, int screenWidth,
                         int screenHeight);
void BuildTextViewMatrix(const TextBlock& block, Matrix4& out, float viewportWidth, float viewportHeight);

void AddTextToGroup(TextGroup& group, TextBlock& block);
void RemoveTextFromGroup(TextBlock& block);
void DrawTextGroup(TextGroup& group);
// Forgets a font's entry in every group (the font is going).
void ForgetFontInGroup(TextGroup& group, const TextFont* font);

// The cached matrices of a grouped block: made at its first group draw as a single draw would
// make them, recomputed when it moves, dropped when it is released.
struct TextMatrices {
    Matrix4 projection;
    Matrix4 view;
};
const TextMatrices& GetTextMatrixEntry(const TextBlock& block);
void RefreshTextMatrixEntry(const TextBlock& block);
void DropTextMatrixEntry(const TextBlock* block);
void FreeTextMatrixEntries();

}  // namespace tessera::text
