/*
 * Fills, sizes and places the interface's tooltips, a compact one and a detailed one with a
 * description. Setting content clears the old flags, stores the new texts and values, then runs
 * Layout, which packs the nonzero costs into a row, hangs the shown lines beneath each other and
 * sizes the frame. Layout also marks placement as pending, and a later PreDraw puts an
 * automatically positioned tooltip against its anchor. The detailed tooltip shares the filling and
 * the cost row but has its own Layout and starts without automatic placement.
 */
#include "ui/game/command/tooltip_frame.h"

#include <algorithm>
#include <cstdio>

#include "ui/frames/backdrop_frame.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/text_frame.h"
#include "ui/game/game_ui.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr std::uint32_t kBackground = 0xE0101418u;
// One colour per cost kind until the cost images come: the short value, then the three costs.
constexpr std::uint32_t kKindColours[TooltipFrame::kCostEntries] = {0xFFFFFFFFu, 0xFFFED312u, 0xFF4CA05Au,
                                                                     0xFF5A8CD8u};
// A character count far beyond a tooltip's length, so that GetWidthOfChars measures the whole
// text.
constexpr std::int32_t kLongText = 1 << 20;

RefPtr<TextFrame> MakeText(Frame* const parent, const float height, const std::uint32_t colour) {
    auto text = RefPtr<TextFrame>::Adopt(TextFrame::Create(parent, 0, 0));
    text->SetFontHeight(height);
    text->SetColor(colour);
    text->SetJustifyB(0);
    text->SetJustifyA(0);
    // A tooltip never takes the mouse from what it describes.
    text->AddStyle(kFrameStyleMouseTransparent);
    return text;
}

}  // namespace

// The returned pointer carries one reference, which the caller must adopt or release.
TooltipFrame* TooltipFrame::Create(Frame* const parent) {
    auto* const frame = new TooltipFrame(parent);
    frame->AddRef();
    return frame;
}

TooltipFrame::TooltipFrame(Frame* const parent) : LayoutFrame(parent, 0, 0) {
    Hide();
    AddStyle(kFrameStyleMouseTransparent);
    backdrop_ = RefPtr<BackdropFrame>::Adopt(BackdropFrame::Create(this, 0, 0));
    backdrop_->SetSolidColor(kBackground, true);
    SetFrameAllPoints(*backdrop_, *this, true);
    title_ = MakeText(this, kTitleHeight, 0xFFFFFFFFu);
    title_->SetTextFlags(kTextOneLine);
    SetFramePoint(*title_, 0, *this, 0, kMargin, -kMargin, true);
    secondLine_ = MakeText(this, kLineHeight, kSecondLineColour);
    SetFramePoint(*secondLine_, 0, *title_, 6, 0.0f, -kLineGap, true);
    // The entries form a chain: the first icon hangs under the title, each text sits right of its
    // icon, and each later icon sits right of the text before it. Entry i therefore needs entry i
    // - 1 already stored, and a longer number pushes the later entries along without new points.
    for (std::size_t i = 0; i < costIcons_.size(); ++i) {
        auto icon = RefPtr<FileFrame>::Adopt(FileFrame::Create(this, 0, 0));
        icon->SetMode(kFileFrameSolid);
        icon->SetColor(0xFF000000u);
        SetFrameWidth(*icon, kIconSize);
        SetFrameHeight(*icon, kIconSize);
        if (i == 0) {
            SetFramePoint(*icon, 0, *title_, 6, 0.0f, -kRowGap, true);
        } else {
            SetFramePoint(*icon, 3, *costTexts_[i - 1], 5, kEntryGap, 0.0f, true);
        }
        auto text = MakeText(this, kLineHeight, kCostColour);
        text->SetTextFlags(kTextOneLine);
        SetFramePoint(*text, 3, *icon, 5, kIconTextGap, 0.0f, true);
        icon->Hide();
        text->Hide();
        costIcons_[i] = icon;
        costTexts_[i] = text;
        // No kind yet, so the first use of the entry sets its colour.
        iconKind_[i] = kNoKind;
    }
    secondLine_->Hide();
}

// Null keeps the previous anchor. A new anchor requests placement even when the content stays the
// same.
void TooltipFrame::SetAnchor(LayoutFrame* const frame) {
    if (frame == nullptr) return;
    anchor_ = frame;
    layoutPending_ = true;
}

// Drops the present points so that the old position does not linger. While this is off,
// PlaceAgainstAnchor does nothing and the position is up to whoever set it.
void TooltipFrame::SetAutoPosition(const bool on) {
    autoPosition_ = on;
    ClearFramePoints(*this, true);
}

void TooltipFrame::ClearCosts() {
    kindShown_ = {};
    kindValue_ = {};
    secondLineShown_ = false;
}

// Leaves kind 0, the short value, untouched, so ClearCosts must run first or a value from an
// earlier short content would stay in the row. A cost of zero is not shown.
void TooltipFrame::FillCommon(const char* const titleText, const char* const second, const std::int32_t c1,
                              const std::int32_t c2, const std::int32_t c3) {
    title_->SetText(titleText);
    secondLineShown_ = second != nullptr && second[0] != '\0';
    secondLine_->SetText(secondLineShown_ ? second : "");
    const std::int32_t costs[3] = {c1, c2, c3};
    for (int k = 1; k <= 3; ++k) {
        const auto at = static_cast<std::size_t>(k);
        kindShown_[at] = costs[k - 1] != 0;
        kindValue_[at] = costs[k - 1];
    }
}

void TooltipFrame::FillShort(const char* const titleText, const std::int32_t value) {
    title_->SetText(titleText);
    kindShown_[0] = value != 0;
    kindValue_[0] = value;
}

void TooltipFrame::SetFullContent(const char* const titleText, const char* const second, const char* /*description*/,
                                  const std::int32_t c1, const std::int32_t c2, const std::int32_t c3) {
    // A null title leaves the tooltip's previous content and size as they were; an empty one is
    // accepted.
    if (titleText == nullptr) return;
    ClearCosts();
    FillCommon(titleText, second, c1, c2, c3);
    Layout();
}

void TooltipFrame::SetShortContent(const char* const titleText, const char* /*description*/,
                                   const std::int32_t value) {
    if (titleText == nullptr) return;
    ClearCosts();
    FillShort(titleText, value);
    Layout();
}

float TooltipFrame::TextWidth(const TextFrame& text) const {
    return text.GetWidthOfChars(kLongText);
}

// Packs the shown kinds into the leftmost entries and returns the row's width, 0 when there is
// none. With only kinds 1 and 3 shown, entry 0 takes kind 1, entry 1 takes kind 3, and entries 2
// and 3 are hidden.
float TooltipFrame::LayoutEntries() {
    int shown = 0;
    float width = 0.0f;
    for (int kind = 0; kind < kCostEntries; ++kind) {
        if (!kindShown_[static_cast<std::size_t>(kind)]) continue;
        const auto at = static_cast<std::size_t>(shown);
        // An entry can stand for different kinds over time, so it remembers the last one and is
        // recoloured only on a change.
        if (iconKind_[at] != kind) {
            costIcons_[at]->SetColor(kKindColours[kind]);
            iconKind_[at] = kind;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%d", kindValue_[static_cast<std::size_t>(kind)]);
        costTexts_[at]->SetText(text);
        costIcons_[at]->Show();
        costTexts_[at]->Show();
        width += TextWidth(*costTexts_[at]);
        ++shown;
    }
    for (std::size_t i = static_cast<std::size_t>(shown); i < costIcons_.size(); ++i) {
        costIcons_[i]->Hide();
        costTexts_[i]->Hide();
    }
    shownEntries_ = shown;
    if (shown == 0) return 0.0f;
    // Two entries add two icons with their text gaps, but only one gap between entries.
    return width + static_cast<float>(shown) * (kIconSize + kIconTextGap) + static_cast<float>(shown - 1) * kEntryGap;
}

void TooltipFrame::Layout() {
    const float entries = LayoutEntries();
    // The line hangs under the cost row or directly under the title, depending on the content, so
    // its old point has to go first.
    ClearFramePoints(*secondLine_, true);
    if (secondLineShown_) {
        LayoutFrame& above = shownEntries_ > 0 ? static_cast<LayoutFrame&>(*costIcons_[0]) : *title_;
        SetFramePoint(*secondLine_, 0, above, 6, 0.0f, -kLineGap, true);
        secondLine_->Show();
    } else {
        secondLine_->Hide();
    }
    // Only the second line is capped at kMaxWidth; a longer title or cost row still widens the
    // tooltip.
    float width = std::max(entries, TextWidth(*title_));
    if (secondLineShown_) width = std::max(width, std::min(TextWidth(*secondLine_), kMaxWidth));
    // The width is set before GetHeight is read below, because a text that wraps gets taller as it
    // gets narrower.
    if (secondLineShown_) SetFrameWidth(*secondLine_, width);
    float height = kTitleHeight;
    if (secondLineShown_) height += secondLine_->GetHeight() + kLineGap;
    if (shownEntries_ > 0) height += kIconSize + kRowGap;
    // The stored height leaves out the margins, which are added only to the frame's own size.
    height_ = height;
    SetFrameWidth(*this, width + 2.0f * kMargin);
    SetFrameHeight(*this, height + 2.0f * kMargin);
    layoutPending_ = true;
}

// Places the tooltip once per request: after success it does not follow a moving anchor until
// Layout or SetAnchor asks again.
void TooltipFrame::PlaceAgainstAnchor() {
    if (!autoPosition_ || !layoutPending_ || anchor_ == nullptr) return;
    UIRect at;
    // Without a rectangle the request stays pending, and the next draw tries again.
    if (!anchor_->GetRect(at)) return;
    const float width = GetWidth();
    const float height = GetHeight();
    // How far the tooltip would cross the right and top limits with its lower left corner on the
    // anchor's upper right one. With the anchor's right edge at 0.7, a width of 0.2 and a limit of
    // 0.8, the excess is 0.1.
    const float rightExcess = at.right + width - kInterfaceRight;
    const float topExcess = at.top + height - kInterfaceTop;
    ClearFramePoints(*this, true);
    if (rightExcess <= 0.0f) {
        // Lowering it by the excess does not cover the anchor, since the tooltip starts at the
        // anchor's right edge.
        SetFramePoint(*this, 6, *anchor_, 2, 0.0f, topExcess > 0.0f ? -topExcess : 0.0f, true);
    } else if (topExcess <= 0.0f) {
        // Its bottom stays at the anchor's top, so it can slide left above the anchor.
        SetFramePoint(*this, 6, *anchor_, 2, -rightExcess, 0.0f, true);
    } else {
        // No room above: below the anchor, still moved left.
        SetFramePoint(*this, 2, *anchor_, 6, -rightExcess, 0.0f, true);
    }
    layoutPending_ = false;
}

bool TooltipFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    GameUI* const root = GetGameUI();
    // Runs before the base class's PreDraw so that the new points are in place for it. While the
    // interface is hidden the request is kept.
    if (root != nullptr && root->interfaceState() != GameUI::kHidden) PlaceAgainstAnchor();
    return LayoutFrame::PreDraw(elapsedSeconds, depth, clip);
}

// --- The detailed frame -------------------------------------------------------------------------

DetailedTooltipFrame* DetailedTooltipFrame::Create(Frame* const parent) {
    auto* const frame = new DetailedTooltipFrame(parent);
    frame->AddRef();
    return frame;
}

// The second line and the description get a fixed width here, so Layout needs only their heights.
DetailedTooltipFrame::DetailedTooltipFrame(Frame* const parent) : TooltipFrame(parent) {
    autoPosition_ = false;
    description_ = MakeText(this, kLineHeight, 0xFFFFFFFFu);
    SetFramePoint(*description_, 0, *secondLine_, 6, 0.0f, -kLineGap, true);
    SetFrameWidth(*description_, kDetailedWidth);
    SetFrameWidth(*secondLine_, kDetailedWidth);
    SetFrameWidth(*this, kDetailedWidth + 2.0f * kMargin);
    description_->Hide();
}

void DetailedTooltipFrame::ClearCosts() {
    TooltipFrame::ClearCosts();
    descriptionShown_ = false;
}

void DetailedTooltipFrame::SetDescriptionText(const char* const text) {
    descriptionShown_ = text != nullptr && text[0] != '\0';
    description_->SetText(descriptionShown_ ? text : "");
}

void DetailedTooltipFrame::SetFullContent(const char* const titleText, const char* const second,
                                          const char* const details, const std::int32_t c1, const std::int32_t c2,
                                          const std::int32_t c3) {
    if (titleText == nullptr) return;
    // Has to come before SetDescriptionText, since it also resets descriptionShown_.
    ClearCosts();
    SetDescriptionText(details);
    FillCommon(titleText, second, c1, c2, c3);
    Layout();
}

void DetailedTooltipFrame::SetShortContent(const char* const titleText, const char* const details,
                                           const std::int32_t value) {
    if (titleText == nullptr) return;
    ClearCosts();
    SetDescriptionText(details);
    FillShort(titleText, value);
    Layout();
}

// Stacks title, cost row, second line and description, each hung under the nearest shown part
// above it. With no costs and no second line, the description hangs directly under the title and
// the height is kTitleHeight plus the description's height and one kLineGap. The cost row's width
// is not used.
void DetailedTooltipFrame::Layout() {
    LayoutEntries();
    ClearFramePoints(*secondLine_, true);
    LayoutFrame& belowTitle = shownEntries_ > 0 ? static_cast<LayoutFrame&>(*costIcons_[0]) : *title_;
    if (secondLineShown_) {
        SetFramePoint(*secondLine_, 0, belowTitle, 6, 0.0f, -kLineGap, true);
        secondLine_->Show();
    } else {
        secondLine_->Hide();
    }
    ClearFramePoints(*description_, true);
    if (descriptionShown_) {
        LayoutFrame& above = secondLineShown_ ? static_cast<LayoutFrame&>(*secondLine_) : belowTitle;
        SetFramePoint(*description_, 0, above, 6, 0.0f, -kLineGap, true);
        description_->Show();
    } else {
        description_->Hide();
    }
    float height = kTitleHeight;
    if (shownEntries_ > 0) height += kIconSize + kRowGap;
    if (secondLineShown_) height += secondLine_->GetHeight() + kLineGap;
    if (descriptionShown_) height += description_->GetHeight() + kLineGap;
    height_ = height;
    // Only a title wider than kDetailedWidth makes the frame wider.
    SetFrameWidth(*this, std::max(TextWidth(*title_), kDetailedWidth) + 2.0f * kMargin);
    SetFrameHeight(*this, height + 2.0f * kMargin);
    layoutPending_ = true;
}

}  // namespace tessera
