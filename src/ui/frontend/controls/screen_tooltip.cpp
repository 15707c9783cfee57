/*
 * Shows one shared text box beside the control that asked for it last. ShowScreenTooltip sets the
 * owner and text before FitToText, because placement needs the owner's rectangle and the box's new
 * size. FitToText raises positionPending_, and the next OnShow places the box and clears it.
 * Hiding compares owners, so leaving one control does not remove a tooltip that another has taken
 * over.
 */
#include "ui/frontend/controls/screen_tooltip.h"

#include <algorithm>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "gfx/text/fonts.h"
#include "ui/frames/backdrop_frame.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/pending_layouts.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_names.h"

namespace tessera {
namespace {

namespace names = screen_names;
using platform::objects::RefPtr;

constexpr float kEdgeSize = 0.008f;
constexpr float kBackgroundInset = 0.0019f;
constexpr FramePoint kTopLeft = 0;
constexpr FramePoint kTopRight = 2;
constexpr FramePoint kBottomLeft = 6;

RefPtr<ScreenTooltipFrame>& Shared() {
    static RefPtr<ScreenTooltipFrame> tooltip;
    return tooltip;
}

float Margin() {
    return GetGameConstFloat(names::kConstSection, names::kTooltipMarginKey);
}

// A missing key becomes an empty string, so no null pointer reaches the texture and font calls.
const char* IniText(const char* const key) {
    const char* const value = GetIniRegistry().Lookup(key, names::kIniSection);
    return value != nullptr ? value : "";
}

}  // namespace

ScreenTooltipFrame::ScreenTooltipFrame(Frame* const parent) : LayoutFrame(parent, kFrameId, 0) {
    // Starting hidden means FitToText on a new box only marks the placement, which then happens
    // when the box is shown.
    Hide();
    backdrop_ = RefPtr<BackdropFrame>::Adopt(BackdropFrame::Create(this, 0, 0));
    SetFrameAllPoints(*backdrop_, *this, false);
    backdrop_->SetTextures(IniText(names::kTooltipBackground), 255, true, IniText(names::kTooltipEdge), true);
    // Read, changed and written back, so the geometry's other fields keep their values.
    BackdropFrame::Geometry geometry = backdrop_->geometry();
    geometry.cornerSize = kEdgeSize;
    std::fill(std::begin(geometry.insets), std::end(geometry.insets), kBackgroundInset);
    backdrop_->SetGeometry(geometry);
    text_ = RefPtr<TextFrame>::Adopt(TextFrame::Create(this, 0, 1));
    text_->SetFont(IniText(names::kTooltipFontKey), GetGameConstFloat(names::kConstSection, names::kTooltipFontSizeKey),
                   0);
    const float margin = Margin();
    // Vertical positions grow upward, so the negative margin moves the text down into the box.
    SetFramePoint(*text_, kTopLeft, *this, kTopLeft, margin, -margin, false);
}

ScreenTooltipFrame::~ScreenTooltipFrame() = default;

void ScreenTooltipFrame::FitToText() {
    const std::string shown = text_->GetText(false);
    float measured = 0.0f;
    LayoutTextWithFont(text_->GetFont(), shown.c_str(), static_cast<int>(shown.size()), text_->GetFontHeight(),
                       &measured, 0.0f, 0);
    // A limit of zero or less means no limit. With 0.2, a text measuring 0.35 is held to 0.2 and
    // one of 0.12 keeps its width.
    const float limit = GetGameConstFloat(names::kConstSection, names::kTooltipWidthKey);
    const float width = limit > 0.0f ? std::min(measured, limit) : measured;
    SetFrameWidth(*text_, width);
    QueueFrameLayout(*text_, true);
    const float margin = Margin();
    SetFrameWidth(*this, 2.0f * margin + width);
    // The text's height is read only after its width is set, since wrapping at that width decides
    // the number of lines.
    SetFrameHeight(*this, 2.0f * margin + text_->GetHeight());
    QueueFrameLayout(*this, true);
    positionPending_ = true;
    // A box already on screen is placed here at once, for its new size or owner.
    if (IsVisible()) OnShow();
}

void ScreenTooltipFrame::OnShow() {
    LayoutFrame::OnShow();
    if (positionPending_) PlaceBesideOwner();
}

void ScreenTooltipFrame::PlaceBesideOwner() {
    // Cleared even if there is no owner or rectangle to use; the next FitToText sets it again.
    positionPending_ = false;
    UIRect rect;
    if (owner_ == nullptr || !owner_->GetRect(rect)) return;
    // Where the box's right and top edges would fall off the owner's top right corner. An owner
    // ending at 0.82 and a box 0.1 wide give x 0.92, so shiftX is -0.12.
    const float x = rect.right + GetWidth();
    const float y = rect.top + GetHeight();
    const bool fitsRight = x < kSpaceWidth;
    const bool fitsAbove = y < kSpaceHeight;
    const float shiftX = fitsRight ? 0.0f : kSpaceWidth - x;
    // The last placement may have used other points, and leftovers would still hold the box there.
    ClearFramePoints(*this, false);
    if (!fitsRight && !fitsAbove) {
        // Below a wide control the leftward shift can carry the box past the left edge.
        const float overLeft = rect.left + shiftX - GetWidth();
        // Subtracting a negative overLeft moves the box back right: left 0.1, shift -0.05 and
        // width 0.1 give -0.05, so the offset is 0 and the box starts at 0.
        SetFramePoint(*this, kTopRight, *owner_, kBottomLeft, shiftX - std::min(overLeft, 0.0f), 0.0f, false);
    } else {
        // When only the height is short, y 0.64 gives -0.04 and the top edge lands on 0.6.
        SetFramePoint(*this, kBottomLeft, *owner_, kTopRight, shiftX, fitsAbove ? 0.0f : kSpaceHeight - y, false);
    }
    QueueFrameLayout(*this, true);
    QueueFrameLayout(*text_, true);
    QueueFrameLayout(*backdrop_, true);
}

void ShowScreenTooltip(const char* const text, FrameLayout* const control) {
    if (text == nullptr) return;
    RefPtr<ScreenTooltipFrame>& tooltip = Shared();
    if (tooltip == nullptr) tooltip = RefPtr<ScreenTooltipFrame>(new ScreenTooltipFrame(GetScreenManager()));
    tooltip->SetOwner(control);
    tooltip->text().SetText(text);
    tooltip->FitToText();
    tooltip->Show();
}

void HideScreenTooltip(const FrameLayout* const control) {
    ScreenTooltipFrame* const tooltip = Shared().Get();
    if (tooltip == nullptr || tooltip->owner() != control) return;
    tooltip->Hide();
}

ScreenTooltipFrame* GetScreenTooltip() {
    return Shared().Get();
}

void ReleaseScreenTooltip() {
    // Emptied before Close, so GetScreenTooltip no longer returns a box that is closing.
    const RefPtr<ScreenTooltipFrame> tooltip = std::move(Shared());
    if (tooltip != nullptr) tooltip->Close(true);
}

}  // namespace tessera
