#pragma once
// Text layout: a block's text split into lines that fit its box (breaking at white space),
// justified, placed in the box and turned into glyph quads (text_draw.h). The measuring and
// fitting routines also answer questions about text that is not laid out.
//
// Screen text is in screen units (1.0 the screen's width in x, its height in y, y up) and is
// turned into whole pixels here; world text (kTextWorld) keeps its values.

#include <cstddef>
#include <cstdint>

#include "gfx/text/text_types.h"

namespace tessera::text {

int SetupTextBlock(TextBlock& block, float lineHeight, const float position[3], float boxWidth, float boxHeight,
                   TextFont* font, const char* text, int verticalJustify, int horizontalJustify, float lineSpacing,
                   std::uint32_t flags, std::uint32_t color, float letterSpacing);
void LayoutText(TextBlock& block);
// One line of `text` within the width limit: its bytes, width, and where the next line starts
// (null when the line takes the rest).
void LayoutLine(TextFont& font, const char* text, float height, float widthLimit, int* byteCount, float* width,
                const char** next, std::uint32_t flags, float letterSpacing);
// Characters of the first `byteCount` bytes that fit the width limit; the bytes walked (the token
// that ended the walk included) go to `bytes`.
int FitTextWidth(TextFont& font, const char* text, float height, float widthLimit, int byteCount, float* width,
                 float letterSpacing, std::uint32_t flags, int* bytes);
void MeasureTextWidth(TextFont& font, const char* text, int byteCount, float height, float* width,
                      float letterSpacing, std::uint32_t flags);
int FindLineBreak(const char* text, int byteCount, std::uint32_t flags, const char** next);
// The byte count without the white space that ends the line.
int TrimTrailingSpace(const char* text, int byteCount);
void ComputeTextOrigin(TextBlock& block);

void SetTextColor(TextBlock& block, std::uint32_t color);
void SetTextPosition(TextBlock& block, const float position[3]);
void RefreshTextHeight(TextBlock& block);
void SetTextLetterSpacing(TextBlock& block, float spacing);
void SetTextShadow(TextBlock& block, const float offset[2], std::uint32_t color);
void BuildShadowVertices(TextBlock& block);
void FreeShadowVertices(TextBlock& block);

// The line limit of a box: round(box height / (spacing + line height)); -1 for none.
int LineLimit(float boxHeight, float lineSpacing, float lineHeight);

}  // namespace tessera::text
