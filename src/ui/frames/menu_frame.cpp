/*
 * Shows all items as rows inside a border and reports a choice or a cancel by firing events. Two
 * flags put the work off until drawing: stale_ asks only for new rows, while changed_ also has
 * FitToItems measure the menu again. Mouse and keys meet in Highlight and Choose, which check the
 * index themselves, so callers may pass -1. Unlike the list box, the chosen event carries the
 * item's value and not its index.
 */
#include "ui/frames/menu_frame.h"

#include <algorithm>

#include "gfx/text/fonts.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"

namespace tessera {

namespace {

constexpr float kRowPerFontHeight = 1.4f;

}  // namespace

MenuFrame::MenuFrame(Frame* const parent, const std::int32_t creationValue, const std::int32_t orderValue)
    : ControlFrame(parent, creationValue, orderValue), rows_(*this) {}

void MenuFrame::AddItem(const char* const text, const std::int32_t value) {
    items_.push_back({text != nullptr ? text : "", value});
    changed_ = true;
}

void MenuFrame::ClearItems() {
    items_.clear();
    // The old index could point past the items added next.
    highlighted_ = -1;
    changed_ = true;
}

FrameRowLayout MenuFrame::RowLayout() const {
    FrameRowLayout layout;
    layout.rowHeight = look_.itemHeight > 0.0f ? look_.itemHeight : GetFontHeight() * kRowPerFontHeight;
    // Negative border and inset count as 0, so the rows never reach outside the frame through
    // them.
    const float border = std::max(look_.border, 0.0f);
    layout.left = border + std::max(look_.inset, 0.0f);
    layout.right = border;
    layout.top = border;
    return layout;
}

std::int32_t MenuFrame::ItemAt(const float x, const float y) const {
    const int row = rows_.RowAt(x, y);
    // The rows may still be those from before ClearItems until the next ShowRows, so the row is
    // checked against the current items too.
    return row >= 0 && static_cast<std::size_t>(row) < items_.size() ? row : -1;
}

void MenuFrame::Highlight(const std::int32_t index) {
    const std::int32_t kept = index >= 0 && static_cast<std::size_t>(index) < items_.size() ? index : -1;
    // Mouse moves within one item end here and cause no rebuild.
    if (kept == highlighted_) return;
    highlighted_ = kept;
    stale_ = true;
}

bool MenuFrame::Choose(const std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return false;
    ControlEvent event(kMenuItemChosenEvent);
    // The value is copied before the event is fired, and items_ is not touched afterwards, so a
    // handler may clear the menu.
    event.value = items_[index].value;
    event.control = this;
    FireEvent(event);
    return true;
}

bool MenuFrame::HandleKey(const std::uint32_t key) {
    const auto count = static_cast<std::int32_t>(items_.size());
    switch (key) {
        case kKeyUp:
            // The highlight wraps round: with 3 items, Up from 0 or from none (-1) gives 2. An
            // empty menu still uses up the key.
            if (count > 0) Highlight(highlighted_ <= 0 ? count - 1 : highlighted_ - 1);
            return true;
        case kKeyDown:
            // Down from the last item, or from none, gives 0.
            if (count > 0) Highlight(highlighted_ + 1 >= count ? 0 : highlighted_ + 1);
            return true;
        case kKeyEnter:
            // With nothing highlighted Choose fires no event, yet the key counts as handled.
            Choose(highlighted_);
            return true;
        case kKeyEscape: {
            FrameEvent cancel(kMenuCancelEvent);
            FireEvent(cancel);
            return true;
        }
        default:
            return false;
    }
}

void MenuFrame::OnMouseMove(FrameMouseEvent& event) {
    ControlFrame::OnMouseMove(event);
    if (IsEnabled()) Highlight(ItemAt(event.x, event.y));
}

void MenuFrame::OnMouseUp(FrameMouseEvent& event) {
    ControlFrame::OnMouseUp(event);
    // The point of release decides, not the highlighted item; outside the items ItemAt gives -1
    // and nothing is chosen.
    if (IsEnabled() && (event.buttonMask & 1u) != 0) Choose(ItemAt(event.x, event.y));
}

void MenuFrame::OnMouseEnter() {
    ControlFrame::OnMouseEnter();
    // The move that brought the mouse here went to the frame it left.
    float mouse[3];
    GetMousePosition(mouse);
    if (IsEnabled()) Highlight(ItemAt(mouse[0], mouse[1]));
}

void MenuFrame::OnMouseLeave() {
    ControlFrame::OnMouseLeave();
    Highlight(-1);
}

void MenuFrame::OnKeyDown(FrameKeyEvent& event) {
    if (!IsEnabled() || !HandleKey(event.key)) ControlFrame::OnKeyDown(event);
}

void MenuFrame::OnKey65(FrameKeyEvent& event) {
    // Only the arrows are let through, so Enter and Escape neither choose nor cancel from here.
    if (!IsEnabled() || (event.key != kKeyUp && event.key != kKeyDown) || !HandleKey(event.key)) {
        ControlFrame::OnKey65(event);
    }
}

// Decided once, at the first layout: a size given by the definition or the anchors stays.
void MenuFrame::FitToItems() {
    // Once the menu has set its own height and width, asking again would take them for given ones
    // and stop it from following its items.
    if (!sized_) {
        sized_ = true;
        UIRect rect;
        fitsHeight_ = GetHeight() <= 0.0f;
        fitsWidth_ = GetWidth() <= 0.0f && !GetRect(rect);
    }
    const FrameRowLayout layout = RowLayout();
    if (fitsHeight_) {
        const float rows = static_cast<float>(items_.size()) * layout.rowHeight;
        // Three rows of 0.02 with a border of 0.025 give 0.06 + 0.05 = 0.11. An empty menu keeps
        // the room of one row, 0.07.
        SetFrameHeight(*this, std::max(rows + 2.0f * layout.top, 2.0f * layout.top + layout.rowHeight));
    }
    if (fitsWidth_ && GetFont() != nullptr) {
        float widest = 0.0f;
        // Measured at the font height the rows' texts use; the side margins are added once, after
        // the widest is known.
        for (const FrameListItem& item : items_) {
            float width = 0.0f;
            LayoutTextWithFont(GetFont(), item.text.c_str(), static_cast<int>(item.text.size()), GetFontHeight(), &width,
                               0.0f, 0);
            widest = std::max(widest, width);
        }
        SetFrameWidth(*this, widest + layout.left + layout.right);
    }
}

void MenuFrame::ShowRows() {
    // Fitting comes before the flags are cleared: should the resize mark the menu stale through
    // OnRectChanging, the rows built below already answer that.
    if (changed_) FitToItems();
    changed_ = false;
    stale_ = false;
    std::vector<FrameTextRow> rows;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        FrameTextRow row;
        row.text = items_[i].text;
        row.colour = IsEnabled() ? look_.colour : GreyOf(look_.colour);
        // No row matches while highlighted_ is -1.
        if (static_cast<std::int32_t>(i) == highlighted_) row.bar = look_.highlightColour;
        rows.push_back(std::move(row));
    }
    rows_.Show(rows, RowLayout());
}

bool MenuFrame::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    if (stale_ || changed_) ShowRows();
    return ControlFrame::PreDraw(elapsedSeconds, depth, clip);
}

void MenuFrame::OnRectChanging(const UIRect& newRect) {
    // Sets stale_ and not changed_, so a new rectangle rebuilds the rows without fitting the size
    // again.
    stale_ = true;
    ControlFrame::OnRectChanging(newRect);
}

void MenuFrame::OnShow() {
    ControlFrame::OnShow();
    // Shown rows answer points before the next drawing.
    ShowRows();
}

void MenuFrame::OnStateBitsChanged(const std::uint32_t changed) {
    ControlFrame::OnStateBitsChanged(changed);
    if ((changed & kControlEnabled) != 0) stale_ = true;
}

}  // namespace tessera
