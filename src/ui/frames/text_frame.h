#pragma once
// A control showing one text with the frame's font: labels, captions, tooltip lines and numbers.
// It keeps its own copy of the text, can mask it for passwords, picks its colour from the control
// state, and a frame without an explicit size takes the size of its text.

#include <cstdint>
#include <string>

#include "gfx/text/fonts.h"
#include "ui/frames/control_frame.h"

namespace tessera {

// Text flags.
inline constexpr std::uint32_t kTextOneLine = 0x0001;
inline constexpr std::uint32_t kTextShadow = 0x0004;
inline constexpr std::uint32_t kTextUseDisabledColor = 0x0080;
inline constexpr std::uint32_t kTextPassword = 0x0100;
inline constexpr std::uint32_t kTextHighlightUnderMouse = 0x0200;

// The size of a frame without an explicit size and without a text.
inline constexpr float kDefaultTextSize = 0.01f;

// The grey of a colour's level (77 R + 151 G + 28 B) / 256, keeping its alpha.
std::uint32_t GreyOf(std::uint32_t color);

class TextFrame : public ControlFrame {
  public:
    static TextFrame* Create(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);
    TextFrame(Frame* parent, std::int32_t creationValue, std::int32_t orderValue);

    // Null leaves no text.
    void SetText(const char* text);
    void SetTextFromInt(std::int32_t value);
    bool HasText() const { return hasText_; }
    // The text as set, or with displayed what is shown (one "*" per character in password mode).
    std::string GetText(bool displayed) const;

    void SetColor(std::uint32_t color);
    void SetHighlightColor(std::uint32_t color);
    void SetDisabledColor(std::uint32_t color);
    std::uint32_t GetColor() const { return color_; }
    void SetShadow(std::uint32_t color, float offsetX, float offsetY);
    void ClearShadow();
    void SetTextFlags(std::uint32_t flags);
    void ClearTextFlags(std::uint32_t flags);
    bool HasTextFlags(std::uint32_t flags) const { return flags_.Has(flags); }
    // Horizontal: 0 left, 1 centre, 2 right; vertical: 0 top, 1 middle, 2 bottom. Another code
    // justifies nothing.
    void SetJustifyB(std::int32_t code);
    void SetJustifyA(std::int32_t code);
    void SetTextOffset(float x, float y);
    void SetLayoutValue(float value);

    // Width of the first `count` characters of the displayed text; 0 without a text or font.
    float GetWidthOfChars(std::int32_t count) const;
    // The character of the displayed text at a distance from its left edge, and that character's
    // left edge in `value`; 0 without a text or font.
    std::int32_t GetCharIndexAt(float position, float* value) const;

    // The flags the text engine gets: the justifications and the text flags' engine flags.
    std::uint32_t GetEngineFlags() const;
    // The colour the control state picks, with the frame's alpha.
    std::uint32_t GetDisplayColor() const;
    FontString* textObject() const { return textObject_.Get(); }
    bool needsRebuild() const { return rebuild_; }

    // --- Control, frame and layout. ---
    void UpdateVisuals() override;
    bool PreDraw(float elapsedSeconds, float depth, const UIRect& clip) override;
    void Draw() override;
    void OnAlphaChanged() override;
    void OnFontChanged(FrameFont* font) override;
    void OnFontHeightChanged(float height) override;
    void OnRectChanging(const UIRect& newRect) override;
    // A font of the frame or an ancestor is taken again at the height the new scale gives.
    void SetScale(float scale) override;
    float GetWidth() const override;
    float GetHeight() const override;

  protected:
    ~TextFrame() override = default;

  private:
    void TextChanged();
    void SizesStale();
    void TextPosition(float out[3]) const;

    std::string text_;
    bool hasText_ = false;
    ControlBits flags_;
    std::uint32_t color_ = 0xFFFFFFFFu;
    std::uint32_t highlightColor_ = 0xFFFFFFFFu;
    std::uint32_t disabledColor_ = 0xFFFFFFFFu;
    std::uint32_t shadowColor_ = 0xFF000000u;
    FontStringRef textObject_;
    float offset_[2] = {0.0f, 0.0f};
    float shadowOffset_[2] = {0.015f, -0.015f};
    float layoutValue_ = 0.0f;
    std::int32_t justifyA_ = 0;
    std::int32_t justifyB_ = 0;
    bool rebuild_ = false;
    UIRect rect_;
    mutable bool widthStale_ = true;
    mutable bool heightStale_ = true;
    mutable float cachedWidth_ = 0.0f;
    mutable float cachedHeight_ = 0.0f;
};

}  // namespace tessera
