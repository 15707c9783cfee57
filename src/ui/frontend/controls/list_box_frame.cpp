/*
 * Shows a long list through a few row frames: only as many rows exist as fit, and each is bound to
 * whichever item is scrolled to its place. The scroll bar runs backwards, with its maximum at the
 * top of the list and 0 at the end, and FirstVisibleIndex turns its value into an item index. Most
 * changes just set flags, which Refresh works off before drawing, layout first and then rows;
 * keyboard moves refresh at once. Rows and scroll bar report through relay_ under the handler
 * numbers below, and OnPartEvent turns those reports into scrolling, selection and events for the
 * list's own listeners.
 */
#include "ui/frontend/controls/list_box_frame.h"

#include <algorithm>
#include <cmath>

#include "ui/frames/frame_input.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/slider_frame.h"
#include "ui/frontend/screen_names.h"

namespace tessera::frontend {
namespace {

using platform::objects::RefPtr;

// Numbers under which rows and scroll bar are registered with relay_; OnPartEvent tells its
// callers apart by them, so they have to differ.
constexpr std::int32_t kScrollHandler = 0;
constexpr std::int32_t kRowClickHandler = 3;
constexpr std::int32_t kRowDoubleClickHandler = 4;
constexpr std::int32_t kWheelHandler = 5;
namespace names = screen_names;
constexpr FramePoint kTopLeft = 0;
constexpr FramePoint kTopRight = 2;

}  // namespace

ListBoxFrame::ListBoxFrame(Frame* const parent, const ListClock clock)
    : ControlFrame(parent, 0, 0), clock_(clock) {}

ListBoxFrame::~ListBoxFrame() = default;

// --- Items. ---

void ListBoxFrame::InsertItem(std::int32_t index, ListEntry* const entry,
                              platform::objects::RefObject* const user) {
    const std::int32_t count = ItemCount();
    const bool append = index < 0 || index >= count;
    // Inserting above the window keeps what the window shows.
    if (append || index <= FirstVisibleIndex()) keepFirstVisible_ = true;
    if (append) index = count;
    items_.insert(items_.begin() + index,
                  Item{RefPtr<ListEntry>(entry), RefPtr<platform::objects::RefObject>(user)});
    // The selection stays with its item, not its index: inserting at 2 while 2 is selected moves
    // the selection to 3.
    if (selected_ >= 0 && index <= selected_) ++selected_;
    refresh_ = true;
    // A focused list does not stay without a selection once it has an item, and the listener hears
    // of it.
    if (count == 0 && HasKeyboardFocus()) SetSelectedIndex(0, true);
}

void ListBoxFrame::AddTextItem(const char* const text) {
    // The local reference keeps the entry alive until InsertItem has stored its own.
    const auto entry = RefPtr<TextListEntry>(new TextListEntry(text));
    InsertItem(-1, entry.Get(), nullptr);
}

void ListBoxFrame::RemoveItem(const std::int32_t index) {
    if (index < 0 || index >= ItemCount()) return;
    // Removing at or below the first visible item leaves the first visible index alone. Removing
    // above it lets that index drop by one, so the same items stay in view.
    if (index >= FirstVisibleIndex()) keepFirstVisible_ = true;
    items_.erase(items_.begin() + index);
    // Removing the selected item leaves nothing selected and tells no listener; removing one
    // before it only shifts the index.
    if (index == selected_) {
        selected_ = -1;
    } else if (index < selected_) {
        --selected_;
    }
    refresh_ = true;
}

// Replaces the content in place, so selection and scroll position stay as they are.
void ListBoxFrame::SetItem(const std::int32_t index, ListEntry* const entry,
                           platform::objects::RefObject* const user) {
    if (index < 0 || index >= ItemCount()) return;
    items_[static_cast<std::size_t>(index)] =
        Item{RefPtr<ListEntry>(entry), RefPtr<platform::objects::RefObject>(user)};
    refresh_ = true;
}

void ListBoxFrame::Clear() {
    items_.clear();
    // The selection is dropped without an event.
    selected_ = -1;
    keepFirstVisible_ = false;
    if (scrollBar_ != nullptr) {
        scrollBar_->SetMaximum(1.0f);
        // Value equal to maximum is the top, so the next items are shown from the first one.
        scrollBar_->SetValue(1.0f, false);
        scrollBar_->Hide();
    }
    barShown_ = false;
    refresh_ = true;
}

// The pointer is borrowed: the list keeps its reference, so a caller that outlasts the item needs
// one of its own.
ListEntry* ListBoxFrame::GetItem(const std::int32_t index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return items_[static_cast<std::size_t>(index)].entry.Get();
}

platform::objects::RefObject* ListBoxFrame::GetUserObject(const std::int32_t index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    return items_[static_cast<std::size_t>(index)].user.Get();
}

// --- Selection. ---

void ListBoxFrame::SetSelectedIndex(const std::int32_t index, const bool notify) {
    // An index out of range clears the selection here, while MoveSelection ignores it.
    const std::int32_t chosen = index >= 0 && index < ItemCount() ? index : -1;
    if (chosen == selected_) return;
    selected_ = chosen;
    refresh_ = true;
    // Told last, so a listener that asks the list already finds the new selection. The list does
    // not scroll to it.
    if (notify) Tell(selectionChanged_, kSelectionChanged, selected_, 0, this);
}

// The path for keys: it ignores targets out of range, so stepping past either end or moving in an
// empty list does nothing.
void ListBoxFrame::MoveSelection(const std::int32_t index) {
    if (index == selected_ || index < 0 || index >= ItemCount()) return;
    selected_ = index;
    // This first brings the scroll range up to date with pending item changes, because
    // ScrollIntoView reckons with the bar's maximum and whether it is shown.
    RefreshRows();
    ScrollIntoView();
    Tell(selectionChanged_, kSelectionChanged, selected_, 0, this);
}

void ListBoxFrame::SelectPrevious() {
    MoveSelection(selected_ < 0 ? 0 : selected_ - 1);
}

void ListBoxFrame::SelectNext() {
    MoveSelection(selected_ < 0 ? 0 : selected_ + 1);
}

void ListBoxFrame::SelectFirst() {
    // The maximum is the top. The bar moves even if item 0 is already selected; MoveSelection then
    // returns early, and the refresh flag below is what redraws the rows.
    if (barShown_) scrollBar_->SetValue(Maximum(), false);
    MoveSelection(0);
    refresh_ = true;
}

void ListBoxFrame::SelectLast() {
    // 0 is the end of the list, as the bar runs backwards.
    if (barShown_) scrollBar_->SetValue(0.0f, false);
    MoveSelection(ItemCount() - 1);
    refresh_ = true;
}

void ListBoxFrame::PageUp() {
    if (selected_ < 0) return MoveSelection(0);
    // Moves by as many items as there are rows and stops at the first: from 3 with 5 rows it goes
    // to 0.
    MoveSelection(std::max(0, selected_ - RowCount()));
}

void ListBoxFrame::PageDown() {
    if (selected_ < 0) return MoveSelection(0);
    MoveSelection(std::min(ItemCount() - 1, selected_ + RowCount()));
}

void ListBoxFrame::ScrollIntoView() {
    keepFirstVisible_ = false;
    if (!barShown_ || selected_ < 0) return;
    const std::int32_t first = FirstVisibleIndex();
    const float maximum = Maximum();
    if (selected_ < first) {
        // Makes the selected item the first row, since the first index is the maximum less the
        // value.
        scrollBar_->SetValue(maximum - static_cast<float>(selected_), false);
    } else if (selected_ > first + RowCount() - 1) {
        // Puts the selected item on the last row. With 20 items and 5 rows the maximum is 15;
        // selecting 9 gives 15 - 9 + 4 = 10, so the first row shows 5 and the last shows 9.
        scrollBar_->SetValue(maximum - static_cast<float>(selected_) + static_cast<float>(RowCount() - 1),
                             false);
    } else {
        return;
    }
    // The bar was set without notice, so its handler has not redrawn the rows.
    RefreshRows();
}

void ListBoxFrame::SetSelectionChangeHandler(const std::int32_t number,
                                             platform::objects::EventListener* const listener,
                                             const bool on) {
    // There is one place for a listener: a new one replaces the old, and turning it off or passing
    // null empties the place whichever listener is named.
    selectionChanged_ = on && listener != nullptr ? Listener{number, listener} : Listener{};
}

void ListBoxFrame::SetItemClickHandler(const std::int32_t number,
                                       platform::objects::EventListener* const listener, const bool on) {
    itemClicked_ = on && listener != nullptr ? Listener{number, listener} : Listener{};
}

void ListBoxFrame::SetItemActivateHandler(const std::int32_t number,
                                          platform::objects::EventListener* const listener, const bool on) {
    itemActivated_ = on && listener != nullptr ? Listener{number, listener} : Listener{};
}

void ListBoxFrame::Tell(const Listener& listener, const std::uint32_t code, const std::int32_t index,
                        const std::uint32_t button, Frame* const cause) {
    if (listener.listener == nullptr) return;
    // The event lives on the stack, so a listener must not keep its address beyond the call.
    ListEvent event(code, this, index, button, cause);
    listener.listener->OnEvent(listener.number, &event);
}

// --- Layout and binding. ---

void ListBoxFrame::SetRowHeight(const float height, const float gap) {
    rowHeight_ = height;
    rowGap_ = gap;
    // Nothing moves yet; the next Refresh lays out all rows once, however many settings changed
    // before it.
    layout_ = refresh_ = fullRefresh_ = true;
}

void ListBoxFrame::SetMargins(const float top, const float side, const float bottom, const float barInset) {
    topMargin_ = top;
    sideMargin_ = side;
    bottomMargin_ = bottom;
    barInset_ = barInset;
    layout_ = refresh_ = fullRefresh_ = true;
}

void ListBoxFrame::SetScrollBar(SliderFrame* const bar) {
    scrollBar_ = bar;
    // The bar starts out hidden, and UpdateScrollRange shows it when there are more items than
    // rows.
    barShown_ = false;
    if (bar == nullptr) return;
    // The bar counts in items, so one step scrolls by one.
    bar->SetStep(1.0f);
    bar->SetMinimum(0.0f);
    bar->SetMaximum(1.0f);
    bar->SetValue(1.0f, false);
    bar->Hide();
    bar->SetHandler(kSliderValueChangedEvent, &relay_, kScrollHandler, true);
    bar->SetHandler(kControlForwardedMouseEvent, &relay_, kWheelHandler, true);
    layout_ = refresh_ = true;
}

float ListBoxFrame::Maximum() const {
    return scrollBar_ != nullptr ? scrollBar_->maximum() : 0.0f;
}

std::int32_t ListBoxFrame::FirstVisibleIndex() const {
    if (!barShown_) return 0;
    // The bar works in floats, so both ends are rounded before they become indices. With 20 items
    // and 5 rows the maximum is 15: value 15 gives first item 0, value 0 gives 15.
    const auto maximum = static_cast<std::int32_t>(std::lround(Maximum()));
    auto value = static_cast<std::int32_t>(std::lround(scrollBar_->value()));
    if (value >= ItemCount()) value = 0;
    return std::max(0, maximum - std::min(value, maximum));
}

// The index is a place on screen, counted from the top row, not an item index.
ListRowFrame* ListBoxFrame::GetRow(const std::int32_t index) const {
    if (index < 0 || index >= RowCount()) return nullptr;
    return rows_[static_cast<std::size_t>(index)].Get();
}

ListRowFrame* ListBoxFrame::CreateRow() {
    return new ListRowFrame(this, clock_);
}

void ListBoxFrame::Refresh() {
    // Layout goes first because it may change the number of rows, and it asks for the refresh that
    // follows.
    if (layout_) LayOutRows();
    if (refresh_) RefreshRows();
}

// A list anchored on all sides has no size of its own: its rectangle gives it.
float ListBoxFrame::ShownWidth() const {
    UIRect rect;
    // A size that was set wins. If there is no rectangle yet, the result stays at or below zero,
    // which callers take as not ready.
    if (GetWidth() <= 0.0f && GetRect(rect)) return rect.Width();
    return GetWidth();
}

float ListBoxFrame::ShownHeight() const {
    UIRect rect;
    if (GetHeight() <= 0.0f && GetRect(rect)) return rect.Height();
    return GetHeight();
}

void ListBoxFrame::LayOutRows() {
    const float width = ShownWidth();
    const float height = ShownHeight();
    // Returns with layout_ still set, so a list without a size is tried again at the next draw.
    if (width <= 0.0f || height <= 0.0f) return;
    layout_ = false;
    const float inside = height - topMargin_ - bottomMargin_;
    if (scrollBar_ != nullptr) {
        SetFrameHeight(*scrollBar_, inside);
        SetFramePoint(*scrollBar_, kTopRight, *this, kTopRight, -barInset_, -topMargin_, true);
    }
    const float pitch = rowHeight_ + rowGap_;
    // Only whole rows count, and the gap is reckoned after the last one too: 100 inside with a
    // pitch of 22 gives 4 rows.
    const auto fit = pitch > 0.0f && inside > 0.0f ? static_cast<std::size_t>(inside / pitch) : 0;
    while (rows_.size() > fit) {
        // The row is moved out before the pop, so it is still held while it closes.
        const RefPtr<ListRowFrame> row = std::move(rows_.back());
        rows_.pop_back();
        row->Close(true);
    }
    for (std::size_t place = 0; place < fit; ++place) {
        // Rows that already exist are only moved; handlers are attached once, when a row is made.
        if (place == rows_.size()) {
            rows_.emplace_back(CreateRow());
            ListRowFrame& row = *rows_.back();
            row.SetClickHandler(kRowClickHandler, &relay_, true);
            row.SetDoubleClickHandler(kRowDoubleClickHandler, &relay_, true);
            row.SetHandler(kControlForwardedMouseEvent, &relay_, kWheelHandler, true);
        }
        ListRowFrame& row = *rows_[place];
        SetFrameHeight(row, rowHeight_);
        SetFrameWidth(row, width - 2.0f * sideMargin_);
        // Offsets go down as negative numbers: with a top margin of 4 and a pitch of 22, the row
        // at place 2 is at -48.
        SetFramePoint(row, kTopLeft, *this, kTopLeft, sideMargin_,
                      -(pitch * static_cast<float>(place) + topMargin_), true);
        // Rows stay hidden until RefreshRows has bound an item to them.
        row.Hide();
    }
    refresh_ = true;
}

// Fits the bar to the items and rows. It has three cases: the bar appears, it goes away, or it
// stays with a new maximum.
void ListBoxFrame::UpdateScrollRange() {
    if (scrollBar_ == nullptr) return;
    const std::int32_t items = ItemCount();
    const std::int32_t rows = RowCount();
    if (!barShown_ && items > rows) {
        // The maximum is the highest first index that still fills all rows: 12 items in 10 rows
        // give 2. Starting at that value shows the top.
        scrollBar_->SetMaximum(static_cast<float>(items - rows));
        scrollBar_->SetValue(static_cast<float>(items - rows), false);
        scrollBar_->Show();
        barShown_ = true;
        // Showing or hiding the bar changes the width left for the rows, so RefreshRows has to set
        // it again.
        fullRefresh_ = true;
    } else if (barShown_ && items <= rows) {
        scrollBar_->SetValue(Maximum(), false);
        scrollBar_->Hide();
        barShown_ = false;
        fullRefresh_ = true;
    } else if (barShown_) {
        const float oldMaximum = Maximum();
        const auto newMaximum = static_cast<float>(items - rows);
        if (newMaximum != oldMaximum) {
            const float value = scrollBar_->value();
            scrollBar_->SetMaximum(newMaximum);
            if (keepFirstVisible_) {
                keepFirstVisible_ = false;
                // Moving the value along with the maximum keeps the first visible index: at
                // maximum 10 and value 7 it is 3, and at 12 and 9 it is still 3. With the value
                // left at 7 it would become 5.
                scrollBar_->SetValue(std::min(value + (newMaximum - oldMaximum), newMaximum), false);
            } else {
                scrollBar_->SetValue(value, false);
            }
        }
    }
    keepFirstVisible_ = false;
}

void ListBoxFrame::RefreshRows() {
    // Returns before refresh_ is cleared, so the refresh stays due until the list has a size.
    if (ShownWidth() <= 0.0f || ShownHeight() <= 0.0f) return;
    refresh_ = false;
    // Has to run before FirstVisibleIndex, whose result depends on the bar being shown and on its
    // maximum.
    UpdateScrollRange();
    const float barWidth = barShown_ && scrollBar_ != nullptr ? scrollBar_->GetWidth() : 0.0f;
    const bool focused = HasKeyboardFocus();
    std::int32_t item = FirstVisibleIndex();
    for (const RefPtr<ListRowFrame>& row : rows_) {
        if (fullRefresh_) SetFrameWidth(*row, ShownWidth() - 2.0f * sideMargin_ - barWidth);
        // Rows past the last item are hidden, so none keeps showing an item it was bound to
        // before.
        if (item >= ItemCount()) {
            row->Hide();
            continue;
        }
        row->BindEntry(items_[static_cast<std::size_t>(item)].entry.Get());
        row->Show();
        // The focus is passed along with the selection, which is why gaining or losing it asks for
        // a refresh.
        row->SetSelected(item == selected_, focused);
        ++item;
    }
    fullRefresh_ = false;
}

// --- Frame and control. ---

bool ListBoxFrame::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    auto* const bar = dynamic_cast<SliderFrame*>(GetFrameByName(kScrollBarName, context));
    // Covers both a missing frame and one of another type; the list is then left without a bar
    // from here.
    if (bar == nullptr) return false;
    SetScrollBar(bar);
    return true;
}

bool ListBoxFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // Pending changes are worked off here, just before drawing, so several since the last frame
    // cost one pass.
    Refresh();
    return ControlFrame::PreDraw(elapsedSeconds, depth, clip);
}

void ListBoxFrame::OnRectChanging(const UIRect& newRect) {
    ControlFrame::OnRectChanging(newRect);
    layout_ = refresh_ = true;
}

void ListBoxFrame::OnKeyDown(FrameKeyEvent& event) {
    // A disabled list drops the key altogether; it does not reach the base class either.
    if (!IsEnabled()) return;
    switch (event.key) {
        case kKeyUp:
            return SelectPrevious();
        case kKeyDown:
            return SelectNext();
        case kKeyHome:
            return SelectFirst();
        case kKeyEnd:
            return SelectLast();
        case kKeyPageUp:
            return PageUp();
        case kKeyPageDown:
        case kKeySpace:
            return PageDown();
        case kKeyEnter:
            // Enter reports button 1 and the list itself as cause, while a double click reports
            // its own button and the row. Without a selection the key does nothing.
            if (selected_ >= 0) Tell(itemActivated_, kItemActivated, selected_, 1, this);
            return;
        default:
            return ControlFrame::OnKeyDown(event);
    }
}

bool ListBoxFrame::HasKeyboardFocus() const {
    return GetFrameRoles().focus == this;
}

bool ListBoxFrame::TakeFocus(const int direction, Frame* const source) {
    if (!ControlFrame::TakeFocus(direction, source)) return false;
    // Gives the keys a starting point. This is set directly, so unlike a first insertion under
    // focus it tells no listener.
    if (selected_ < 0 && ItemCount() > 0) selected_ = 0;
    refresh_ = true;
    return true;
}

void ListBoxFrame::OnLostFocus() {
    ControlFrame::OnLostFocus();
    refresh_ = true;
}

void ListBoxFrame::OnStateBitsChanged(const std::uint32_t changed) {
    ControlFrame::OnStateBitsChanged(changed);
    // Other state bits do not concern the rows; only a change of the enabled bit is handed on.
    if ((changed & kControlEnabled) == 0) return;
    for (const RefPtr<ListRowFrame>& row : rows_) row->SetEnabled(IsEnabled());
}

void ListBoxFrame::OnMouseCD(FrameMouseEvent& event) {
    ScrollByWheel(event.wheel);
    ControlFrame::OnMouseCD(event);
}

void ListBoxFrame::ScrollByWheel(const std::int32_t wheel) {
    if (!barShown_ || scrollBar_ == nullptr || wheel == 0) return;
    // A positive wheel raises the value and so scrolls towards the top.
    const float step = wheel > 0 ? scrollBar_->step() : -scrollBar_->step();
    const float value = std::clamp(scrollBar_->value() + step, scrollBar_->minimum(), scrollBar_->maximum());
    // Told this time, so the scroll handler redraws the rows. At either end the value does not
    // change and nothing happens.
    if (value != scrollBar_->value()) scrollBar_->SetValue(value, true);
}

// Receives what rows and scroll bar report, with the number they were registered under. An event
// of another type is ignored.
int ListBoxFrame::OnPartEvent(const std::int32_t value, platform::objects::Event* const event) {
    switch (value) {
        case kWheelHandler:
            if (const auto* const mouse = dynamic_cast<const FrameMouseEvent*>(event))
                ScrollByWheel(mouse->wheel);
            return 1;
        case kScrollHandler:
            RefreshRows();
            return 1;
        case kRowClickHandler:
        case kRowDoubleClickHandler: {
            const auto* const rowEvent = dynamic_cast<const ListRowEvent*>(event);
            if (rowEvent == nullptr) return 1;
            const auto found = std::find_if(
                rows_.begin(), rows_.end(),
                [rowEvent](const RefPtr<ListRowFrame>& row) { return row.Get() == rowEvent->row; });
            if (found == rows_.end()) return 1;
            // The row's place plus the first visible index is the item: place 2 while item 5 is on
            // top means item 7.
            const auto index = static_cast<std::int32_t>(found - rows_.begin()) + FirstVisibleIndex();
            if (value == kRowDoubleClickHandler) {
                // A double click activates the item without touching the selection.
                Tell(itemActivated_, kItemActivated, index, rowEvent->button, rowEvent->row);
                return 1;
            }
            Tell(itemClicked_, kItemClicked, index, rowEvent->button, rowEvent->row);
            // Only button 1 selects. The click was told first, so its listener still sees the old
            // selection, and selected_ is compared after that call because the listener may have
            // changed it.
            if (rowEvent->button == 1 && index != selected_) SetSelectedIndex(index, true);
            return 1;
        }
        default:
            return 1;
    }
}

}  // namespace tessera::frontend
