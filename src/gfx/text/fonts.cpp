/*
 * Wraps the text engine for callers that work in interface units: lengths are divided by 0.8
 * across or 0.6 up on the way in and multiplied on the way out. Fonts are shared through a map
 * that holds no reference, so a Font takes itself out when its last holder lets go. Font and
 * FontString both remember the engine epoch they were made in; once it has moved on, their engine
 * pointers read as null and are not destroyed again.
 */
#include "gfx/text/fonts.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "gfx/text/text_engine.h"
#include "gfx/text/text_types.h"

namespace tessera {
namespace {

// A screen layer's default drawing space.
constexpr float kInterfaceWidth = 0.8f;
constexpr float kInterfaceHeight = 0.6f;
// Engine heights are fractions of the screen height.
constexpr float kHeightBound = 1.0f;

std::unordered_map<std::string, Font*>& Cache() {
    static std::unordered_map<std::string, Font*> cache;
    return cache;
}

std::uint32_t EngineFlags(const std::uint32_t style) {
    return MapFontStyleFlags(style);
}

}  // namespace

// Translates bit by bit and drops bits without a pair: kFontShadow | kFontSingleLine, which is
// 0x140, becomes 0x3.
std::uint32_t MapFontStyleFlags(const std::uint32_t style) {
    struct Pair {
        std::uint32_t style;
        std::uint32_t engine;
    };
    constexpr Pair kPairs[] = {{kFontSingleLine, 0x2},       {kFontShadow, 0x1},           {kFontLineHeightFromFont, 0x4},
                               {kFontSingleColor, 0x8},      {kFontFixedPitch, 0x10},      {kFontStripCodes, 0x200},
                               {kFontStripLineBreaks, 0x400}, {kFontNoColorCodes, 0x800},  {kFontNoLineBreakCodes, 0x1000}};
    std::uint32_t flags = 0;
    for (const Pair& pair : kPairs) {
        if ((style & pair.style) != 0) flags |= pair.engine;
    }
    return flags;
}

// With several bits set, right wins over centre and centre over left, so 0x6 gives 2.
int HorizontalJustifyOf(const std::uint32_t style) {
    if ((style & kFontAlignRight) != 0) return 2;
    if ((style & kFontAlignCenter) != 0) return 1;
    if ((style & kFontAlignLeft) != 0) return 0;
    return 1;
}

// Top wins over bottom, and bottom over middle.
int VerticalJustifyOf(const std::uint32_t style) {
    if ((style & kFontAlignTop) != 0) return 0;
    if ((style & kFontAlignBottom) != 0) return 2;
    if ((style & kFontAlignMiddle) != 0) return 1;
    return 1;
}

// An x of 0.4 is half of the 0.8 wide space and gives 0.5.
float InterfaceToScreenX(const float x) {
    return x / kInterfaceWidth;
}
float InterfaceToScreenY(const float y) {
    return y / kInterfaceHeight;
}
float ScreenToInterfaceX(const float x) {
    return x * kInterfaceWidth;
}
float ScreenToInterfaceY(const float y) {
    return y * kInterfaceHeight;
}

Font::Font(const char* const key, text::TextFont* const textFont) : textFont_(textFont), epoch_(GetTextEngineEpoch()) {
    std::snprintf(key_, sizeof key_, "%s", key);
}

text::TextFont* Font::textFont() const {
    return epoch_ == GetTextEngineEpoch() ? textFont_ : nullptr;
}

Font::~Font() {
    auto& cache = Cache();
    // The entry may already belong to a newer Font with the same key, made after an engine
    // restart; only an entry that is this object may be erased.
    if (const auto found = cache.find(key_); found != cache.end() && found->second == this) cache.erase(found);
    if (text::TextFont* font = textFont()) text::DestroyTextFont(&font);
}

Font* FontCache(const char* const fileName, const std::uint32_t flags, const float height) {
    if (fileName == nullptr) return nullptr;
    float engineHeight = InterfaceToScreenY(height);
    // The negated test also turns NaN into 1, which a plain >= would let through.
    if (!(engineHeight < kHeightBound)) engineHeight = 1.0f;
    char key[280];
    // Height is keyed with six decimals, so heights that print alike share a font: 0.012 becomes
    // 0.02 and, with flags 0, a key ending in |0|0.020000. The flags go in whole, although the
    // engine receives just the low two bits.
    std::snprintf(key, sizeof key, "%.255s|%u|%f", fileName, flags, static_cast<double>(engineHeight));
    auto& cache = Cache();
    if (const auto found = cache.find(key); found != cache.end()) {
        if (found->second->textFont() != nullptr) {
            found->second->AddRef();
            return found->second;
        }
        // Made by an engine that has stopped: its holders keep it, new callers get a new one.
        cache.erase(found);
    }
    text::TextFont* textFont = nullptr;
    // A failure is not cached, so the next call tries the file again.
    if (text::CreateTextFont(fileName, &textFont, engineHeight, flags & 0x3) == 0) return nullptr;
    auto* const font = new Font(key, textFont);
    cache.emplace(key, font);
    // This is the caller's reference; the map adds none.
    font->AddRef();
    return font;
}

std::size_t CountCachedFonts() {
    return Cache().size();
}

const char* GetFontFaceName(const Font* const font) {
    return font != nullptr ? text::GetTextFontFaceName(font->textFont()) : nullptr;
}

// Reports just the two bits that FontCache hands to the engine.
std::uint32_t GetFontFlags(const Font* const font) {
    return font != nullptr ? text::GetTextFontFlags(font->textFont()) & 0x3 : 0;
}

text::TextFont* GetTextFont(const Font* const font) {
    return font != nullptr ? font->textFont() : nullptr;
}

float GetFontHeight(const Font* const font) {
    return ScreenToInterfaceY(text::GetTextFontHeight(GetTextFont(font)));
}

FontString::FontString(text::TextBlock* const block) : block_(block), epoch_(GetTextEngineEpoch()) {}

text::TextBlock* FontString::GetTextBlock() const {
    return epoch_ == GetTextEngineEpoch() ? block_ : nullptr;
}

FontString::~FontString() {
    if (text::TextBlock* block = GetTextBlock()) text::DestroyTextBlock(&block);
}

void FontString::SetPosition(const float* const position) {
    if (position == nullptr) return;
    // Depth has no interface scale and passes through unchanged.
    const float converted[3] = {InterfaceToScreenX(position[0]), InterfaceToScreenY(position[1]), position[2]};
    text::MoveTextBlock(GetTextBlock(), converted);
}

void FontString::Draw() {
    text::DrawTextBlock(GetTextBlock());
}

void FontString::SetColor(const std::uint32_t* const color) {
    if (color != nullptr) text::ChangeTextColor(GetTextBlock(), *color);
}

float FontString::GetHeight() const {
    return ScreenToInterfaceY(text::GetTextBlockHeight(GetTextBlock()));
}

// The offset is handed on as given, without the conversion that positions get.
void FontString::SetShadow(const float* const offset, const std::uint32_t color) {
    text::EnableTextShadow(GetTextBlock(), offset, color);
}

// A null position means the origin. Position, line height and box are converted; letter spacing is
// passed on as given.
FontString* CreateFontString(Font* const font, const char* const text, const FontStringSetup& setup) {
    const float position[3] = {setup.position != nullptr ? InterfaceToScreenX(setup.position[0]) : 0.0f,
                               setup.position != nullptr ? InterfaceToScreenY(setup.position[1]) : 0.0f,
                               setup.position != nullptr ? setup.position[2] : 0.0f};
    text::TextBlock* block = nullptr;
    text::CreateTextBlock(GetTextFont(font), text, InterfaceToScreenY(setup.lineHeight), position,
                          InterfaceToScreenX(setup.boxWidth), InterfaceToScreenY(setup.boxHeight), 0.0f, &block,
                          VerticalJustifyOf(setup.style), HorizontalJustifyOf(setup.style), EngineFlags(setup.style),
                          setup.color, setup.letterSpacing);
    auto* const string = new FontString(block);
    string->AddRef();
    return string;
}

// The engine writes the width in screen units into the caller's variable, which is then converted
// in place; without a width pointer there is nothing to do.
void LayoutTextWithFont(Font* const font, const char* const text, const int length, const float lineHeight,
                        float* const width, const float letterSpacing, const std::uint32_t style) {
    if (width == nullptr) return;
    *width = 0.0f;
    text::MeasureText(GetTextFont(font), text, length, InterfaceToScreenY(lineHeight), width, letterSpacing,
                      EngineFlags(style));
    *width = ScreenToInterfaceX(*width);
}

// The wrap width is scaled across and the resulting height up, each with its own factor.
float GetTextHeightWithFont(Font* const font, const char* const text, const float lineHeight, const float width,
                            const float letterSpacing, const std::uint32_t style) {
    return ScreenToInterfaceY(text::GetTextHeight(GetTextFont(font), text, InterfaceToScreenY(lineHeight),
                                                  InterfaceToScreenX(width), letterSpacing, EngineFlags(style)));
}

// Takes flags that are already the engine's, unlike its neighbours that take a style; a caller
// with a style has to run it through MapFontStyleFlags first. A shadow, for instance, is 0x1 here
// and not 0x100.
int FitTextWithFont(Font* const font, const char* const text, const float lineHeight, const float widthLimit,
                    const int byteCount, float* const width, const float letterSpacing,
                    const std::uint32_t engineFlags) {
    float measured = 0.0f;
    const int count = text::FitText(GetTextFont(font), text, InterfaceToScreenY(lineHeight),
                                    InterfaceToScreenX(widthLimit), byteCount, &measured, letterSpacing, engineFlags);
    if (width != nullptr) *width = ScreenToInterfaceX(measured);
    return count;
}

// Position goes in and the character's edge comes out along x, so both use the width factor; the
// returned index needs no conversion.
int FindCharWithFont(Font* const font, const char* const text, const float position, const float lineHeight,
                     const int length, float* const value, const float letterSpacing, const std::uint32_t style) {
    float measured = 0.0f;
    const int index = text::FindCharAtPosition(GetTextFont(font), text, InterfaceToScreenX(position),
                                               InterfaceToScreenY(lineHeight), length, &measured, letterSpacing,
                                               EngineFlags(style));
    if (value != nullptr) *value = ScreenToInterfaceX(measured);
    return index;
}

int BreakTextWithFont(Font* const font, const char* const text, const float lineHeight, const float width,
                      int* const offsets, const int maxLines, const float letterSpacing, const std::uint32_t style) {
    // The count includes the terminating zero: "ab" gives 3, and a null text gives 0.
    const int length = text != nullptr ? static_cast<int>(std::strlen(text)) + 1 : 0;
    return text::BreakTextLines(GetTextFont(font), text, length, InterfaceToScreenY(lineHeight),
                                InterfaceToScreenX(width), offsets, maxLines, letterSpacing, EngineFlags(style));
}

// Also takes engine flags. byteCount and next go straight to the engine, while the width passes
// through a local so that it may be null.
void LayoutLineWithFont(Font* const font, const char* const text, const float lineHeight, const float widthLimit,
                        int* const byteCount, float* const width, const char** const next, const float letterSpacing,
                        const std::uint32_t engineFlags) {
    float measured = 0.0f;
    text::LayoutTextLine(GetTextFont(font), text, InterfaceToScreenY(lineHeight), InterfaceToScreenX(widthLimit),
                         byteCount, &measured, next, letterSpacing, engineFlags);
    if (width != nullptr) *width = ScreenToInterfaceX(measured);
}

}  // namespace tessera
