/*
 * Turns a stored string into a font string object that the text engine draws, and measures the
 * same string for layout. Setters store a value and mark what it affects: rebuild_ for the drawn
 * object, the two stale flags for the cached width and height. PreDraw rebuilds a marked object
 * and positions it for Draw, while GetWidth and GetHeight measure again once their flag is stale.
 * Measuring and drawing share GetText(true), GetEngineFlags and layoutValue_, which keeps the two
 * in step.
 */
#include "ui/frames/text_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/support/utf8.h"
#include "ui/frames/frame_font.h"
#include "ui/frames/pending_layouts.h"

namespace tessera {

namespace {

// Text flags and the engine flags they carry.
constexpr std::uint32_t kEngineFlagPairs[][2] = {
    {0x0001, kFontSingleLine},      {0x0004, kFontShadow},       {0x0008, 0x200},  {0x0010, 0x400},
    {0x0020, 0x800},                {0x0400, 0x1000},            {0x0800, 0x2000}, {0x1000, 0x4000},
    {0x2000, kFontNoLineBreakCodes},
};
constexpr std::uint32_t kVerticalFlags[] = {kFontAlignTop, kFontAlignMiddle, kFontAlignBottom};
constexpr std::uint32_t kHorizontalFlags[] = {kFontAlignLeft, kFontAlignCenter, kFontAlignRight};

// A code outside 0 to 2 gives no flag instead of reading past the table.
std::uint32_t JustifyFlag(const std::uint32_t (&flags)[3], const std::int32_t code) {
    return code >= 0 && code < 3 ? flags[code] : 0;
}

}  // namespace

// Each product is cut to a whole number before the sum, so 0xFF204080 gives 9 + 37 + 14 = 60,
// which is 0xFF3C3C3C. White gives 76 + 150 + 27 = 253, the largest sum, so the grey can't spill
// into the next channel.
std::uint32_t GreyOf(const std::uint32_t color) {
    const std::uint32_t red = (color >> 16) & 0xFFu;
    const std::uint32_t green = (color >> 8) & 0xFFu;
    const std::uint32_t blue = color & 0xFFu;
    const std::uint32_t grey = ((red * 77) >> 8) + (green * 151 / 256) + ((blue * 28) >> 8);
    return (color & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
}

TextFrame* TextFrame::Create(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue) {
    auto* const frame = new TextFrame(parent, creationValue, orderValue);
    frame->AddRef();
    return frame;
}

TextFrame::TextFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ControlFrame(parent, creationValue, orderValue) {
    SetBehaviourBits(kControlNeverFocus);
}

void TextFrame::SizesStale() {
    widthStale_ = true;
    heightStale_ = true;
}

// The sizes go stale before the layout is queued, so a layout that asks for them measures the new
// text.
void TextFrame::TextChanged() {
    SizesStale();
    QueueFrameLayout(*this, true);
    rebuild_ = true;
}

void TextFrame::SetText(const char* const text) {
    // An empty string still counts as a text; null is what clears hasText_.
    hasText_ = text != nullptr;
    if (hasText_) {
        text_.assign(text);
    } else {
        text_.clear();
    }
    TextChanged();
}

void TextFrame::SetTextFromInt(const std::int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    SetText(text);
}

std::string TextFrame::GetText(const bool displayed) const {
    if (displayed && HasTextFlags(kTextPassword)) return std::string(text_.size(), '*');
    return text_;
}

void TextFrame::SetColor(const std::uint32_t color) {
    if (color == color_) return;
    color_ = color;
    rebuild_ = true;
}

// The behaviour bit lets GetDisplayColor pick this colour while the enabled frame has the focus.
// The colour under the mouse depends on kTextHighlightUnderMouse instead.
void TextFrame::SetHighlightColor(const std::uint32_t color) {
    highlightColor_ = color;
    SetBehaviourBits(kControlShowHighlight);
    rebuild_ = true;
}

void TextFrame::SetDisabledColor(const std::uint32_t color) {
    disabledColor_ = color;
    SetBehaviourBits(kControlShowHighlight);
    SetTextFlags(kTextUseDisabledColor);
    rebuild_ = true;
}

void TextFrame::SetShadow(const std::uint32_t color, const float offsetX, const float offsetY) {
    shadowColor_ = color;
    shadowOffset_[0] = offsetX;
    shadowOffset_[1] = offsetY;
    flags_.Set(kTextShadow);
    TextChanged();
}

void TextFrame::ClearShadow() {
    flags_.Clear(kTextShadow);
    rebuild_ = true;
}

// Flags reach the measuring too: password mode changes the measured string and kTextOneLine the
// way the height is found, so both sizes go stale.
void TextFrame::SetTextFlags(const std::uint32_t flags) {
    flags_.Set(flags);
    SizesStale();
    rebuild_ = true;
}

void TextFrame::ClearTextFlags(const std::uint32_t flags) {
    flags_.Clear(flags);
    SizesStale();
    rebuild_ = true;
}

void TextFrame::SetJustifyB(const std::int32_t code) {
    justifyB_ = code;
    rebuild_ = true;
}

void TextFrame::SetJustifyA(const std::int32_t code) {
    justifyA_ = code;
    rebuild_ = true;
}

// This doesn't mark a rebuild, because PreDraw works out the position again on each call.
void TextFrame::SetTextOffset(const float x, const float y) {
    offset_[0] = x;
    offset_[1] = y;
    SizesStale();
}

// The text engine gets this value as letter spacing, both when measuring and when drawing.
void TextFrame::SetLayoutValue(const float value) {
    SizesStale();
    if (value == layoutValue_) return;
    layoutValue_ = value;
    rebuild_ = true;
}

std::uint32_t TextFrame::GetEngineFlags() const {
    // justifyA_ is the vertical code and justifyB_ the horizontal one: A 1 with B 2 gives
    // kFontAlignMiddle | kFontAlignRight.
    std::uint32_t engine = JustifyFlag(kVerticalFlags, justifyA_) | JustifyFlag(kHorizontalFlags, justifyB_);
    for (const auto& [textFlag, engineFlag] : kEngineFlagPairs) {
        if (HasTextFlags(textFlag)) engine |= engineFlag;
    }
    return engine;
}

float TextFrame::GetWidthOfChars(const std::int32_t count) const {
    if (!hasText_ || GetFont() == nullptr || count <= 0) return 0.0f;
    const std::string shown = GetText(true);
    // The count is in characters but the layout call takes bytes, so the prefix is converted
    // first.
    const int bytes =
        static_cast<int>(platform::support::Utf8PrefixBytes(shown, static_cast<std::size_t>(count)));
    float width = 0.0f;
    LayoutTextWithFont(GetFont(), shown.c_str(), bytes, GetFontHeight(), &width, layoutValue_, GetEngineFlags());
    return width;
}

std::int32_t TextFrame::GetCharIndexAt(const float position, float* const value) const {
    // Cleared before the early return, so the caller reads 0 when there is no text or font.
    if (value != nullptr) *value = 0.0f;
    if (!hasText_ || GetFont() == nullptr) return 0;
    const std::string shown = GetText(true);
    return FindCharWithFont(GetFont(), shown.c_str(), position, GetFontHeight(), static_cast<int>(shown.size()), value,
                            layoutValue_, GetEngineFlags());
}

// A disabled frame ignores mouse and focus and shows either its own disabled colour or the grey of
// the normal one. The frame's alpha then replaces the top byte of the chosen colour: 0xFF204080 at
// alpha 0x80 becomes 0x80204080.
std::uint32_t TextFrame::GetDisplayColor() const {
    std::uint32_t chosen = color_;
    if (IsEnabled()) {
        if (HasTextFlags(kTextHighlightUnderMouse) && HasStateBits(kControlUnderMouse)) {
            chosen = highlightColor_;
        } else if (HasBehaviourBits(kControlShowHighlight) && HasStateBits(kControlFocused)) {
            chosen = highlightColor_;
        }
    } else {
        chosen = HasTextFlags(kTextUseDisabledColor) ? disabledColor_ : GreyOf(color_);
    }
    return (chosen & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha()) << 24);
}

void TextFrame::TextPosition(float out[3]) const {
    out[0] = rect_.left + offset_[0] * scale();
    out[1] = rect_.bottom + offset_[1] * scale();
    out[2] = 0.0f;
}

// The old object is dropped first, so a frame that has lost its text or has no valid rectangle is
// left with nothing to draw. Clearing rebuild_ before that return is enough, since SetText and
// OnRectChanging set it again.
void TextFrame::UpdateVisuals() {
    rebuild_ = false;
    textObject_ = nullptr;
    if (!hasText_ || !IsRectValid()) return;
    const std::uint32_t color = GetDisplayColor();
    float position[3];
    TextPosition(position);
    const std::string shown = GetText(true);
    FontStringSetup setup;
    // The setup holds pointers to these locals, so color and position must live until
    // CreateFontString returns.
    setup.color = &color;
    setup.position = position;
    setup.lineHeight = GetFontHeight();
    setup.boxWidth = rect_.Width();
    setup.boxHeight = rect_.Height();
    setup.style = GetEngineFlags();
    setup.letterSpacing = layoutValue_;
    textObject_ = FontStringRef::Adopt(CreateFontString(GetFont(), shown.c_str(), setup));
    if (HasTextFlags(kTextShadow) && textObject_ != nullptr) textObject_->SetShadow(shadowOffset_, shadowColor_);
    ControlFrame::UpdateVisuals();
}

bool TextFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (rebuild_) UpdateVisuals();
    ControlFrame::PreDraw(elapsedSeconds, depth, clip);
    if (!IsRectValid() || textObject_ == nullptr) return false;
    // Set on each call, so an offset changed since the last rebuild takes effect without a new
    // object.
    float position[3];
    TextPosition(position);
    textObject_->SetPosition(position);
    return true;
}

void TextFrame::Draw() {
    if (textObject_ != nullptr) textObject_->Draw();
}

void TextFrame::OnAlphaChanged() {
    rebuild_ = true;
    ControlFrame::OnAlphaChanged();
}

// A frame sized by its text changes size with the font, so a layout is queued besides the rebuild.
void TextFrame::OnFontChanged(FrameFont* const font) {
    ControlFrame::OnFontChanged(font);
    SizesStale();
    rebuild_ = true;
    QueueFrameLayout(*this, false);
}

void TextFrame::OnFontHeightChanged(const float height) {
    ControlFrame::OnFontHeightChanged(height);
    SizesStale();
    rebuild_ = true;
    QueueFrameLayout(*this, false);
}

void TextFrame::OnRectChanging(const UIRect& newRect) {
    ControlFrame::OnRectChanging(newRect);
    // This copy is what TextPosition and the box size in UpdateVisuals read, so a new rectangle
    // also needs a new object.
    rect_ = newRect;
    rebuild_ = true;
    SizesStale();
}

void TextFrame::SetScale(const float newScale) {
    const float oldScale = scale();
    const FrameFont* const font = GetFont();
    // A scale of 0 can't be divided out of the height, so the font is then left as it is.
    if (font != nullptr && oldScale != 0.0f && newScale != oldScale) {
        // The font's key is its file, flags and height joined by '|'.
        std::string file = font->key();
        // Cuts the last two fields, searching from the end: "a.ttf|0|0.02" becomes "a.ttf|0", then
        // "a.ttf". Without a '|' left, rfind gives npos, min turns that into the size and nothing
        // is erased.
        for (int field = 0; field < 2; ++field) file.erase(std::min(file.size(), file.rfind('|')));
        if (!file.empty()) SetFont(file.c_str(), tessera::GetFontHeight(font) / oldScale * newScale, GetFontFlags(font));
    }
    SizesStale();
    rebuild_ = true;
    ControlFrame::SetScale(newScale);
}

// An explicit width wins, and one within the tolerance of 0 counts as not given. Otherwise the
// text is measured once and kept until SizesStale. A measured width of 0, as an empty text may
// give, becomes the default size.
float TextFrame::GetWidth() const {
    const float given = ControlFrame::GetWidth();
    if (std::fabs(given) >= kLayoutTolerance) return given;
    if (!hasText_) return kDefaultTextSize;
    if (widthStale_) {
        const std::string shown = GetText(true);
        float width = 0.0f;
        LayoutTextWithFont(GetFont(), shown.c_str(), static_cast<int>(shown.size()), GetFontHeight(), &width,
                           layoutValue_, GetEngineFlags());
        cachedWidth_ = width;
        widthStale_ = false;
    }
    return cachedWidth_ != 0.0f ? cachedWidth_ : kDefaultTextSize;
}

float TextFrame::GetHeight() const {
    const float given = ControlFrame::GetHeight();
    if (std::fabs(given) >= kLayoutTolerance) return given;
    if (!hasText_) return kDefaultTextSize;
    if (heightStale_) {
        const float lineHeight = GetFontHeight();
        // One line is as high as the font, so the text needs no measuring. Otherwise the height is
        // measured for the text broken at GetWidth, which may itself measure the width first.
        if (HasTextFlags(kTextOneLine)) {
            cachedHeight_ = lineHeight;
        } else {
            const std::string shown = GetText(true);
            cachedHeight_ = GetTextHeightWithFont(GetFont(), shown.c_str(), lineHeight, GetWidth(), layoutValue_,
                                                  GetEngineFlags());
        }
        heightStale_ = false;
    }
    return cachedHeight_ != 0.0f ? cachedHeight_ : kDefaultTextSize;
}

}  // namespace tessera
