#pragma once
// The text engine's front: starts and stops the engine with its outline-font library, follows
// the screen's pixel size (rebuilding every font when it changes), creates and destroys fonts,
// and offers the entry points through which fonts and frames create, change, draw, measure and
// break texts. Coordinates are fractions of the screen; line heights fractions of its height.
// Main thread only. Filtered texts live in one buffer per entry point, valid until that entry
// point runs again.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>

#include "base/matrix4.h"
#include "gfx/text/text_types.h"

namespace tessera::text {

class TextGroup;

// Creates the outline-font library (our memory functions, its standard modules) and reads the
// screen size. Starting a running engine does nothing.
void StartTextEngine();
// Frees every block, font, group, face and glyph, then the library.
void StopTextEngine();
bool IsTextEngineRunning();
// Reads the device's client rectangle (640 x 480 when it is empty) and, when it changed, rebuilds
// every font.
void UpdateTextViewport();
int GetScreenPixelWidth();
int GetScreenPixelHeight();
FT_Library GetOutlineFontLibrary();

// value x screen size rounded half away from zero to a whole pixel.
int RoundToPixels(float value, int screenSize);
// With alreadyPixels the value itself, else RoundToPixels on the screen width (height).
float ToPixelsX(bool alreadyPixels, float value);
float ToPixelsY(bool alreadyPixels, float value);

// Text fonts. The out font is null on failure (0 returned); nothing is left behind.
int CreateTextFont(const char* fileName, TextFont** out, float height, std::uint32_t flags);
// Blocks still using the font lose it (they keep their text and draw nothing).
void DestroyTextFont(TextFont** font);
const char* GetTextFontFaceName(const TextFont* font);
std::uint32_t GetTextFontFlags(const TextFont* font);
// Cell height / screen height.
float GetTextFontHeight(const TextFont* font);
std::size_t CountTextFonts();

// Text blocks.
int CreateTextBlock(TextFont* font, const char* text, float lineHeight, const float position[3], float boxWidth,
                    float boxHeight, float lineSpacing, TextBlock** out, int verticalJustify, int horizontalJustify,
                    std::uint32_t flags, const std::uint32_t* color, float letterSpacing);
void DestroyTextBlock(TextBlock** block);
int DrawTextImmediate(TextFont* font, const char* text, float lineHeight, const float position[3],
                      std::uint32_t color, float boxWidth, float boxHeight, int verticalJustify, int horizontalJustify,
                      std::uint32_t flags, float lineSpacing, float letterSpacing);
void DrawTextBlock(TextBlock* block);
void DrawTextBlockTransformed(TextBlock* block, const Matrix4& transform);
float GetTextBlockHeight(const TextBlock* block);
void ChangeTextColor(TextBlock* block, std::uint32_t color);
void MoveTextBlock(TextBlock* block, const float position[3]);
void ChangeTextLetterSpacing(TextBlock* block, float spacing);
void EnableTextShadow(TextBlock* block, const float offset[2], std::uint32_t color);
void ReleaseTextShadow(TextBlock* block);
// A new block made as CreateTextBlock makes one, from the block's font, text, line height,
// position, box, line spacing, justifications, flags, colour and letter spacing (its shadow and
// group are not taken); null for a null block.
TextBlock* CloneTextBlock(const TextBlock* block);
// The clone under the front's name.
TextBlock* RebuildTextBlock(const TextBlock* block);
std::size_t CountLiveTextBlocks();
std::size_t CountFreeTextBlocks();

// Groups.
TextGroup* CreateTextGroup();
int AddToTextGroup(TextGroup* group, TextBlock* block);
int AddToDefaultTextGroup(TextBlock* block);
void RemoveFromTextGroup(TextBlock* block);
void RenderTextGroup(TextGroup* group);
void ClearTextGroup(TextGroup* group);
void ReleaseTextGroup(TextGroup* group);
void FlushDefaultTextGroup();

// Measuring and breaking.
void MeasureText(TextFont* font, const char* text, int length, float lineHeight, float* width, float letterSpacing,
                 std::uint32_t flags);
void LayoutTextLine(TextFont* font, const char* text, float lineHeight, float widthLimit, int* byteCount,
                    float* width, const char** next, float letterSpacing, std::uint32_t flags);
float GetTextHeight(TextFont* font, const char* text, float lineHeight, float width, float letterSpacing,
                    std::uint32_t flags);
int FitText(TextFont* font, const char* text, float lineHeight, float widthLimit, int byteCount, float* width,
            float letterSpacing, std::uint32_t flags);
// The index of the character of the first `length` bytes that lies at `position` (a distance from
// the text's left edge): the number of characters wholly before it, the count of characters when
// the position is past the end. The left edge of that character goes to `value`.
int FindCharAtPosition(TextFont* font, const char* text, float position, float lineHeight, int length, float* value,
                       float letterSpacing, std::uint32_t flags);
// Line start offsets (within the filtered text) of at most maxLines lines.
int BreakTextLines(TextFont* font, const char* text, int length, float lineHeight, float width, int* offsets,
                   int maxLines, float letterSpacing, std::uint32_t flags);

}  // namespace tessera::text
