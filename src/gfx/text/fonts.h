#pragma once
// The interface's fonts: a Font is the text engine's font for a file, flags and height, cached
// and shared; a FontString holds one laid-out text block. Callers work in interface units (the
// 0.8 by 0.6 drawing space of a screen layer), which are converted to the engine's screen units
// here, and give style flags that are mapped to the engine's.

#include <cstdint>

#include "platform/objects/ref_object.h"

namespace tessera {

namespace text {
struct TextFont;
struct TextBlock;
}  // namespace text

// Style flags of callers.
inline constexpr std::uint32_t kFontAlignLeft = 0x1;
inline constexpr std::uint32_t kFontAlignCenter = 0x2;
inline constexpr std::uint32_t kFontAlignRight = 0x4;
inline constexpr std::uint32_t kFontAlignTop = 0x8;
inline constexpr std::uint32_t kFontAlignMiddle = 0x10;
inline constexpr std::uint32_t kFontAlignBottom = 0x20;
inline constexpr std::uint32_t kFontSingleLine = 0x40;
inline constexpr std::uint32_t kFontShadow = 0x100;
inline constexpr std::uint32_t kFontLineHeightFromFont = 0x200;
inline constexpr std::uint32_t kFontSingleColor = 0x400;
inline constexpr std::uint32_t kFontFixedPitch = 0x800;
inline constexpr std::uint32_t kFontStripCodes = 0x1000;
inline constexpr std::uint32_t kFontStripLineBreaks = 0x2000;
inline constexpr std::uint32_t kFontNoColorCodes = 0x4000;
inline constexpr std::uint32_t kFontNoLineBreakCodes = 0x8000;

// The engine flags of a style word (alignment bits are not flags).
std::uint32_t MapFontStyleFlags(std::uint32_t style);
// 0 left, 1 centre, 2 right; centre when no bit is set.
int HorizontalJustifyOf(std::uint32_t style);
// 0 top, 1 middle, 2 bottom; middle when no bit is set.
int VerticalJustifyOf(std::uint32_t style);

// Interface units to the engine's screen units and back.
float InterfaceToScreenX(float x);
float InterfaceToScreenY(float y);
float ScreenToInterfaceX(float x);
float ScreenToInterfaceY(float y);

class Font : public platform::objects::RefObject {
  public:
    Font(const char* key, text::TextFont* textFont);
    // Null once the engine that made it has stopped.
    text::TextFont* textFont() const;
    const char* key() const { return key_; }

  protected:
    ~Font() override;

  private:
    char key_[280] = {};
    text::TextFont* textFont_ = nullptr;
    std::uint32_t epoch_ = 0;
};
using FontRef = platform::objects::RefPtr<Font>;

// The font of a file, flags and height (interface units) with one reference for the caller
// (FontRef::Adopt it), or null when the engine cannot load it. A height at or above the screen's
// becomes the whole screen.
Font* FontCache(const char* fileName, std::uint32_t flags, float height);
std::size_t CountCachedFonts();
const char* GetFontFaceName(const Font* font);
std::uint32_t GetFontFlags(const Font* font);
text::TextFont* GetTextFont(const Font* font);
float GetFontHeight(const Font* font);

struct FontStringSetup {
    const std::uint32_t* color = nullptr;
    const float* position = nullptr;  // x, y, z
    float lineHeight = 0.0f;
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    std::uint32_t style = 0;
    float letterSpacing = 0.0f;
};

class FontString : public platform::objects::RefObject {
  public:
    explicit FontString(text::TextBlock* block);
    // Null when the setup failed or the engine stopped.
    text::TextBlock* GetTextBlock() const;
    void SetPosition(const float* position);
    void Draw();
    void SetColor(const std::uint32_t* color);
    float GetHeight() const;
    void SetShadow(const float* offset, std::uint32_t color);

  protected:
    ~FontString() override;

  private:
    text::TextBlock* block_ = nullptr;
    std::uint32_t epoch_ = 0;
};
using FontStringRef = platform::objects::RefPtr<FontString>;

// One reference for the caller, also when the block could not be set up.
FontString* CreateFontString(Font* font, const char* text, const FontStringSetup& setup);

void LayoutTextWithFont(Font* font, const char* text, int length, float lineHeight, float* width, float letterSpacing,
                        std::uint32_t style);
float GetTextHeightWithFont(Font* font, const char* text, float lineHeight, float width, float letterSpacing,
                            std::uint32_t style);
int FitTextWithFont(Font* font, const char* text, float lineHeight, float widthLimit, int byteCount, float* width,
                    float letterSpacing, std::uint32_t engineFlags);
// The character at a distance from the text's left edge and that character's left edge, in
// interface units (text_engine.h's FindCharAtPosition).
int FindCharWithFont(Font* font, const char* text, float position, float lineHeight, int length, float* value,
                     float letterSpacing, std::uint32_t style);
int BreakTextWithFont(Font* font, const char* text, float lineHeight, float width, int* offsets, int maxLines,
                      float letterSpacing, std::uint32_t style);
void LayoutLineWithFont(Font* font, const char* text, float lineHeight, float widthLimit, int* byteCount, float* width,
                        const char** next, float letterSpacing, std::uint32_t engineFlags);

// Raised each time the engine stops: what it handed out before is gone.
std::uint32_t GetTextEngineEpoch();

}  // namespace tessera
