/*
 * Keeps items, selection and scroll position as plain state and turns them into row frames only
 * when the list is about to be drawn. Handlers and setters that alter what is shown set stale_,
 * and PreDraw then has ShowRows rebuild the window of rows that starts at scroll_.top(). Keys and
 * single selection go through SelectItem, while a multi-select press toggles through
 * ChangeSelection directly. items_ and selected_ run in parallel, so whatever changes the length
 * of one must change the other.
 */
#include "ui/frames/list_box_frame.h"

#include <algorithm>
#include <cmath>

#include "ui/frames/frame_keys.h"

namespace tessera {

namespace {

// The wheel movement that scrolls one row: -240 moves the top two items further down the list.
constexpr std::int32_t kWheelStep = 120;
// Rows are this much taller than the font when the list gives no item height.
constexpr float kRowPerFontHeight = 1.4f;

}  // namespace

ListBoxFrame::ListBoxFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ControlFrame(parent, creationValue, orderValue), rows_(*this) {}

void ListBoxFrame::AddItem(const char* const text, const std::int32_t value) {
    // A std::string must not be built from null, so a null text becomes an empty row.
    items_.push_back({text != nullptr ? text : "", value});
    selected_.push_back(false);
    stale_ = true;
}

void ListBoxFrame::ClearItems() {
    items_.clear();
    selected_.clear();
    current_ = -1;
    scroll_.SetTop(0, 0);
    stale_ = true;
}

void ListBoxFrame::SetItemHeight(const float height) {
    itemHeight_ = height;
    stale_ = true;
}

void ListBoxFrame::SetTextInset(const float inset) {
    textInset_ = std::max(inset, 0.0f);
    stale_ = true;
}

void ListBoxFrame::SetItemGap(const float gap) {
    itemGap_ = std::max(gap, 0.0f);
    stale_ = true;
}

ScrollBarFrame* ListBoxFrame::GetScrollBarPart() {
    if (scrollBar_ == nullptr) stale_ = true;
    return MakeRowScrollBar(*this, scrollBar_, this);
}

bool ListBoxFrame::IsSelectable(const std::int32_t index) const {
    // The sign is tested before the cast, since -1 would turn into a huge std::size_t. Any value
    // but kListHeader counts as selectable.
    return index >= 0 && static_cast<std::size_t>(index) < items_.size() && items_[index].value != kListHeader;
}

bool ListBoxFrame::IsItemSelected(const std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < selected_.size() && selected_[index];
}

// The index must already have passed IsSelectable, as nothing here checks its range. With toggle,
// current_ moves to the item even when it has just been switched off, so the keys go on from
// there.
void ListBoxFrame::ChangeSelection(const std::int32_t index, const bool toggle) {
    if (toggle) {
        selected_[index] = !selected_[index];
    } else {
        std::fill(selected_.begin(), selected_.end(), false);
        selected_[index] = true;
    }
    current_ = index;
    stale_ = true;
}

bool ListBoxFrame::SelectItem(const std::int32_t index, const bool notify) {
    // Clearing the selection fires no event, even with notify set.
    if (index == -1) {
        std::fill(selected_.begin(), selected_.end(), false);
        current_ = -1;
        stale_ = true;
        return true;
    }
    if (!IsSelectable(index)) return false;
    // Worked out before ChangeSelection overwrites the state it compares. Selecting the same item
    // again still scrolls it into view but fires nothing.
    const bool changed = current_ != index || !selected_[index];
    ChangeSelection(index, false);
    EnsureVisible(index);
    if (changed && notify) {
        ControlEvent event(kListSelectionChangedEvent);
        event.value = index;
        event.control = this;
        FireEvent(event);
    }
    return true;
}

FrameRowLayout ListBoxFrame::RowLayout() {
    FrameRowLayout layout;
    layout.rowHeight = itemHeight_ > 0.0f ? itemHeight_ : GetFontHeight() * kRowPerFontHeight;
    layout.gap = itemGap_;
    layout.left = textInset_;
    // A visible scroll bar takes its width from the rows, so they end where it begins.
    if (scrollBar_ != nullptr && scrollBar_->IsVisible()) layout.right = scrollBar_->GetWidth();
    return layout;
}

std::int32_t ListBoxFrame::VisibleRows() {
    UIRect rect;
    if (!GetRect(rect)) return 0;
    return RowsThatFit(rect.Height(), RowLayout());
}

std::int32_t ListBoxFrame::LastTop() {
    // With 7 items and 4 visible rows the last top is 3; when all items fit it is 0.
    return std::max(static_cast<std::int32_t>(items_.size()) - VisibleRows(), 0);
}

void ListBoxFrame::ScrollTo(const std::int32_t top) {
    if (!scroll_.SetTop(top, LastTop())) return;
    stale_ = true;
    scroll_.SyncBar(scrollBar_.Get(), LastTop());
}

void ListBoxFrame::EnsureVisible(const std::int32_t index) {
    // Counting at least one visible row lets a list too low for any row still scroll. With 4 rows
    // and top 0, index 6 gives a top of 6 - 4 + 1 = 3, which puts the item in the last row.
    const std::int32_t visible = std::max(VisibleRows(), 1);
    if (index < scroll_.top()) ScrollTo(index);
    if (index >= scroll_.top() + visible) ScrollTo(index - visible + 1);
}

int ListBoxFrame::OnEvent(const std::int32_t value, platform::objects::Event* const event) {
    if (event != nullptr && event->code == kSliderValueChangedEvent && scrollBar_ != nullptr) {
        // The bar has already moved here, so only the rows need to follow it; the event goes no
        // further.
        if (scroll_.FollowBar(*scrollBar_, LastTop())) stale_ = true;
        return 1;
    }
    return ControlFrame::OnEvent(value, event);
}

// The start itself is not tested and may lie just outside the list: -1 going forward begins at
// item 0, and the item count going backward begins at the last item.
std::int32_t ListBoxFrame::NextSelectable(const std::int32_t from, const std::int32_t direction) const {
    const auto count = static_cast<std::int32_t>(items_.size());
    for (std::int32_t i = from + direction; i >= 0 && i < count; i += direction) {
        if (IsSelectable(i)) return i;
    }
    return from;
}

bool ListBoxFrame::MoveWithKey(const std::uint32_t key) {
    const auto count = static_cast<std::int32_t>(items_.size());
    // A page is one row less than what is visible, so one row stays in sight as a landmark.
    const std::int32_t page = std::max(VisibleRows() - 1, 1);
    std::int32_t to = current_;
    switch (key) {
        case kKeyUp: to = current_ < 0 ? NextSelectable(count, -1) : NextSelectable(current_, -1); break;
        case kKeyDown: to = NextSelectable(current_, 1); break;
        case kKeyHome: to = NextSelectable(-1, 1); break;
        case kKeyEnd: to = NextSelectable(count, -1); break;
        // The start is one past the target so that the target itself is tested first. With a page
        // of 3, item 6 goes to 3; from 3 the target is 0, and if that is a header the search fails
        // and gives back its start, 1.
        case kKeyPageUp: to = NextSelectable(std::max(current_ - page, 0) + 1, -1); break;
        case kKeyPageDown: to = NextSelectable(std::min(std::max(current_, 0) + page, count) - 1, 1); break;
        default: return false;
    }
    // A failed search can return -1 or the item count. The check stops both, as SelectItem(-1)
    // would clear the selection.
    if (to >= 0 && to < count) SelectItem(to, true);
    return true;
}

void ListBoxFrame::OnKeyDown(FrameKeyEvent& event) {
    if (IsEnabled()) {
        if (event.key == kKeyEnter && IsSelectable(current_)) {
            ControlEvent activated(kListItemActivatedEvent);
            activated.value = current_;
            activated.control = this;
            FireEvent(activated);
            return;
        }
        if (MoveWithKey(event.key)) return;
    }
    ControlFrame::OnKeyDown(event);
}

void ListBoxFrame::OnKey65(FrameKeyEvent& event) {
    // Only the movement keys are handled here; Enter goes on to the base and activates nothing.
    if (!IsEnabled() || !MoveWithKey(event.key)) ControlFrame::OnKey65(event);
}

void ListBoxFrame::OnMouseDown(FrameMouseEvent& event) {
    ControlFrame::OnMouseDown(event);
    // The base handler has run by now, and the press counts only if the control is in the pushed
    // state afterwards.
    if (!IsEnabled() || !HasStateBits(kControlPushed)) return;
    const int row = rows_.RowAt(event.x, event.y);
    if (row < 0) return;
    // RowAt counts from the first row shown, so with top 1 the row 0 is item 1.
    const std::int32_t index = scroll_.top() + row;
    if (!IsSelectable(index)) return;
    if ((options_ & kListMultiSelect) != 0) {
        ChangeSelection(index, true);
        // Sent for switching on and off alike; a listener learns which from IsItemSelected.
        ControlEvent changed(kListSelectionChangedEvent);
        changed.value = index;
        changed.control = this;
        FireEvent(changed);
        return;
    }
    SelectItem(index, true);
}

void ListBoxFrame::OnMouseCD(FrameMouseEvent& event) {
    if (!IsEnabled() || event.wheel == 0) {
        ControlFrame::OnMouseCD(event);
        return;
    }
    // A turn away from the user (positive) shows earlier items.
    ScrollTo(scroll_.top() - event.wheel / kWheelStep);
}

void ListBoxFrame::ShowRows() {
    // Cleared first, so that anything marking the list stale during the rebuild leads to another
    // one at the next drawing.
    stale_ = false;
    scroll_.SyncBar(scrollBar_.Get(), LastTop());
    const FrameRowLayout layout = RowLayout();
    const std::int32_t visible = VisibleRows();
    std::vector<FrameTextRow> rows;
    for (std::int32_t i = scroll_.top(); i < scroll_.top() + visible && static_cast<std::size_t>(i) < items_.size(); ++i) {
        FrameTextRow row;
        row.text = items_[i].text;
        row.colour = items_[i].value == kListHeader ? look_.headerColour : look_.textColour;
        if (!IsEnabled()) row.colour = GreyOf(row.colour);
        if (selected_[i]) row.bar = look_.selectionColour;
        rows.push_back(std::move(row));
    }
    rows_.Show(rows, layout);
}

bool ListBoxFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (stale_) ShowRows();
    return ControlFrame::PreDraw(elapsedSeconds, depth, clip);
}

void ListBoxFrame::OnRectChanging(const UIRect& newRect) {
    // The number of rows that fit depends on the rectangle.
    stale_ = true;
    ControlFrame::OnRectChanging(newRect);
}

void ListBoxFrame::OnStateBitsChanged(const std::uint32_t changed) {
    ControlFrame::OnStateBitsChanged(changed);
    if ((changed & kControlEnabled) != 0) stale_ = true;
}

}  // namespace tessera
