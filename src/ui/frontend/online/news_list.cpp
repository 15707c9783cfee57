/*
 * Keeps news items sorted by falling stamp and lays out a reusable set of rows for those that fit,
 * starting at the item the scroll bar points to. Adding an item, moving the bar or changing the
 * list's size only sets a dirty flag; PreDraw then calls LayOut, which binds rows to items,
 * measures them and updates the bar. The bar runs upside down: its maximum stands for the newest
 * item at the top. Wheel events from the bar, the rows and the list itself all end in Scroll.
 */
#include "ui/frontend/online/news_list.h"

#include <algorithm>
#include <cmath>

#include "base/game_constants.h"
#include "base/ini_registry.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/pending_layouts.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_names.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

constexpr FramePoint kTopLeft = 0;
constexpr FramePoint kTopRight = 2;
constexpr FramePoint kLeftPoint = 3;
constexpr FramePoint kRightPoint = 5;
constexpr FramePoint kBottomLeft = 6;
constexpr std::uint32_t kShadowColour = 0xFF000000u;
constexpr std::int32_t kBarMoved = 0;
constexpr std::int32_t kWheel = 5;
constexpr std::size_t kMarkerSize = 32;

// The local reference ends with this function, so the returned pointer relies on the row, as the
// parent, keeping the text frame.
TextFrame* RowText(MessageListRow& row, const std::uint32_t colour) {
    const auto text = RefPtr<TextFrame>::Adopt(TextFrame::Create(&row, 0, 1));
    const char* const font = GetIniRegistry().Lookup(screen_names::kListFontKey, screen_names::kIniSection);
    text->SetFont(font != nullptr ? font : "",
                  GetGameConstFloat(screen_names::kConstSection, screen_names::kListFontSizeKey), 0);
    text->SetShadow(kShadowColour, 0.002f, -0.002f);
    text->SetTextFlags(8);
    text->SetColor(colour);
    return text.Get();
}

}  // namespace

void MessageListRow::BuildOwnChildren() {
    if (title_ != nullptr) return;
    // The base's highlights (never shown: news rows take no clicks) and its text, the item's body.
    BuildChildren();
    // The title comes first because the marker is anchored to its right and the body to its lower
    // left corner.
    title_ = RowText(*this, kTitleColour);
    SetFramePoint(*title_, kTopLeft, *this, kTopLeft, 0.005f, -0.005f, false);
    marker_ = RowText(*this, kMarkerColour);
    SetFramePoint(*marker_, kLeftPoint, *title_, kRightPoint, 0.005f, 0.0f, false);
    marker_->SetText(ScreenText(news_list_names::kNewMarker, kMarkerSize).c_str());
    marker_->Hide();
    TextFrame& text = *body();
    ClearFramePoints(text, false);
    SetFramePoint(text, kTopLeft, *title_, kBottomLeft, 0.0f, -0.003f, false);
    text.SetShadow(kShadowColour, 0.002f, -0.002f);
    // The text runs over several lines from the top left.
    text.SetJustifyB(0);
    text.SetJustifyA(0);
}

// Rows are reused for different items, so every text, the marker and the height are set anew each
// time. A null entry, or one of another type, leaves the texts empty and the marker hidden.
void MessageListRow::BindEntry(frontend::ListEntry* const entry) {
    BuildOwnChildren();
    const auto* const item = dynamic_cast<const frontend::NewsListEntry*>(entry);
    title_->SetText(item != nullptr ? item->title.c_str() : "");
    SetFrameShown(marker_, item != nullptr && item->isNew);
    TextFrame& text = *body();
    // The width must be set before the height is read below, because the text breaks into lines at
    // this width and its height follows from them.
    SetFrameWidth(text, std::max(0.0f, GetWidth() - kBodyInset));
    text.SetText(item != nullptr ? item->text.c_str() : "");
    text.SetColor(kBodyColour);
    SetFrameHeight(*this, text.GetHeight() + title_->GetHeight() + kExtraHeight);
}

NewsListFrame::NewsListFrame(Frame* const parent) : ListBoxFrame(parent) {}

NewsListFrame::~NewsListFrame() = default;

bool NewsListFrame::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    // The list lays its rows out itself: the bar is its own, not the base list's.
    bar_ = dynamic_cast<SliderFrame*>(GetFrameByName(kScrollBarName, context));
    if (bar_ == nullptr) return false;
    bar_->ClearBehaviourBits(512);
    bar_->SetStep(1.0f);
    bar_->SetMinimum(0.0f);
    bar_->SetMaximum(1.0f);
    bar_->SetValue(1.0f, false);
    bar_->Hide();
    bar_->SetHandler(kSliderValueChangedEvent, &relay_, kBarMoved, true);
    bar_->SetHandler(kControlForwardedMouseEvent, &relay_, kWheel, true);
    SetMargins(kMargin, kMargin, kMargin, kMargin);
    dirty_ = true;
    return true;
}

// A moved bar only marks the list, so several moves between two draws cost one layout. The wheel
// goes through Scroll, which moves the bar in turn.
int NewsListFrame::BarRelay::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (value == kBarMoved) list_.dirty_ = true;
    if (value == kWheel)
        if (const auto* const mouse = dynamic_cast<const FrameMouseEvent*>(event)) list_.Scroll(mouse->wheel);
    return 1;
}

void NewsListFrame::AddItem(const std::string& text, const std::string& title, const std::uint64_t stamp,
                            const bool isNew) {
    const auto entry =
        RefPtr<frontend::NewsListEntry>(new frontend::NewsListEntry(text, title, stamp, isNew));
    // Walks past the newer items. With stamps 30, 20, 10, a new 20 stops at index 1 and replaces
    // that item, 25 stops at 1 and is inserted before 20, and 5 runs to the end, where -1 appends
    // it.
    std::int32_t at = 0;
    while (at < ItemCount() && EntryAt(at) != nullptr && EntryAt(at)->stamp > stamp) ++at;
    if (at < ItemCount() && EntryAt(at) != nullptr && EntryAt(at)->stamp == stamp) {
        SetItem(at, entry.Get(), nullptr);
    } else {
        InsertItem(at < ItemCount() ? at : -1, entry.Get(), nullptr);
    }
    dirty_ = true;
}

const frontend::NewsListEntry* NewsListFrame::EntryAt(const std::int32_t index) const {
    return dynamic_cast<const frontend::NewsListEntry*>(GetItem(index));
}

// The distance from the maximum is the index: with maximum 19 and value 14 the first item is 5.
// The clamp keeps the index inside the list when items were removed since the bar was last
// updated.
std::int32_t NewsListFrame::firstShown() const {
    if (!barShown_ || bar_ == nullptr) return 0;
    const auto maximum = static_cast<std::int32_t>(std::lround(bar_->maximum()));
    const auto value = static_cast<std::int32_t>(std::lround(bar_->value()));
    return std::clamp(maximum - value, 0, std::max(0, ItemCount() - 1));
}

MessageListRow* NewsListFrame::RowAt(const std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(rows_.size())) return nullptr;
    return rows_[static_cast<std::size_t>(index)].Get();
}

void NewsListFrame::LayOut() {
    const float width = ShownWidth();
    const float height = ShownHeight();
    // Without a size yet, the dirty flag stays set and the next draw tries again.
    if (width <= 0.0f || height <= 0.0f) return;
    // Cleared before the work, so a change noted during the layout still brings another one.
    dirty_ = false;
    const float inside = height - 2.0f * kMargin;
    if (bar_ != nullptr) {
        SetFrameHeight(*bar_, inside);
        SetFramePoint(*bar_, kTopRight, *this, kTopRight, -kMargin, -kMargin, true);
    }
    const float barWidth = bar_ != nullptr ? bar_->GetWidth() : 0.0f;
    // The bar's width is taken off even while it is hidden, so texts don't wrap anew when it
    // appears. A list 0.3 wide with a bar of 0.01 leaves 0.2775 for a row.
    const float rowWidth = width - (barWidth + 2.0f * kMargin);
    const std::int32_t first = firstShown();
    float used = 0.0f;
    std::size_t place = 0;
    for (std::int32_t item = first; item < ItemCount(); ++item, ++place) {
        // Rows are made on demand and kept; place counts rows from the top while item counts
        // entries from the first one shown.
        if (place == rows_.size()) {
            rows_.emplace_back(new MessageListRow(this));
            rows_.back()->SetHandler(kControlForwardedMouseEvent, &relay_, kWheel, true);
        }
        MessageListRow& row = *rows_[place];
        SetFrameWidth(row, rowWidth);
        // Binding comes before the height is read, since it is what sets the row's height.
        row.BindEntry(GetItem(item));
        const float rowHeight = row.GetHeight();
        // A row that would end at or below the list's room is not shown, unless it is the first:
        // an item taller than the list still shows its beginning.
        if (place > 0 && used + rowHeight >= inside) {
            row.Hide();
            break;
        }
        SetFramePoint(row, kTopLeft, *this, kTopLeft, kMargin, -(kMargin + used), true);
        row.SetEnabled(IsEnabled());
        row.Show();
        used += rowHeight + kRowGap;
    }
    // Leaving the loop early skips the increment, so place is then the number of rows that fitted,
    // without the one just hidden.
    shownRows_ = static_cast<std::int32_t>(std::min(place, rows_.size()));
    for (std::size_t unused = static_cast<std::size_t>(shownRows_); unused < rows_.size(); ++unused)
        rows_[unused]->Hide();
    // Both conditions matter: a list scrolled to its end may show the last item while newer ones
    // are still above.
    UpdateBar(first == 0 && shownRows_ == ItemCount());
    ResolvePendingLayouts();
}

// Brings the bar in line with the layout just made. For 20 items the maximum is 19, one step per
// item, and a bar that appears starts there, which firstShown reads as item 0. Once everything
// fits, the bar is hidden and firstShown returns 0 whatever its value.
void NewsListFrame::UpdateBar(const bool everyItemShown) {
    if (bar_ == nullptr) return;
    const auto maximum = static_cast<float>(std::max(0, ItemCount() - 1));
    if (!barShown_ && !everyItemShown) {
        bar_->SetMaximum(maximum);
        bar_->SetValue(maximum, false);
        bar_->Show();
        barShown_ = true;
    } else if (barShown_ && everyItemShown) {
        bar_->SetValue(bar_->maximum(), false);
        bar_->Hide();
        barShown_ = false;
    } else if (barShown_ && bar_->maximum() != maximum) {
        bar_->SetMaximum(maximum);
        if (bar_->value() > maximum) bar_->SetValue(maximum, false);
    }
}

// A positive wheel raises the value and so goes towards newer items. Only the sign counts: one
// event moves one step, and at either end nothing is set.
void NewsListFrame::Scroll(const std::int32_t wheel) {
    if (!barShown_ || bar_ == nullptr || wheel == 0) return;
    const float step = wheel > 0 ? bar_->step() : -bar_->step();
    const float value = std::clamp(bar_->value() + step, bar_->minimum(), bar_->maximum());
    if (value != bar_->value()) bar_->SetValue(value, true);
}

bool NewsListFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // An item count the list did not lay out yet (emptied, or filled by the base's calls).
    if (dirty_ || shownRows_ > ItemCount() || (shownRows_ == 0 && ItemCount() > 0)) LayOut();
    // This goes to ControlFrame directly, past ListBoxFrame, as the rows have already been placed
    // by LayOut.
    return ControlFrame::PreDraw(elapsedSeconds, depth, clip);
}

void NewsListFrame::OnRectChanging(const UIRect& newRect) {
    ListBoxFrame::OnRectChanging(newRect);
    dirty_ = true;
}

void NewsListFrame::OnMouseCD(FrameMouseEvent& event) {
    Scroll(event.wheel);
    ControlFrame::OnMouseCD(event);
}

void NewsListFrame::OnStateBitsChanged(const std::uint32_t changed) {
    ListBoxFrame::OnStateBitsChanged(changed);
    if ((changed & kControlEnabled) == 0) return;
    // Covers rows already made, hidden ones included; rows made later take the state in LayOut.
    for (const RefPtr<MessageListRow>& row : rows_) row->SetEnabled(IsEnabled());
}

}  // namespace tessera
