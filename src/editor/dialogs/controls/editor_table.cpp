/*
 * Lays out rows of controls inside a framed rectangle and scrolls them by whole rows. Changes of
 * size, row height, visibility or first row go through UpdateScrollBar, which keeps the first row
 * in range, and then LayoutCells, which places the cells in view and parks the rest. The scroll
 * bar reports back through OnScrollEvent, which ends in the same ScrollTo that callers use. The
 * image button at the end is separate: its name, state and forced changes all lead to one Refresh.
 */
#include "editor/dialogs/controls/editor_table.h"

#include <algorithm>

#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/controls/toolkit_image_slots.h"

namespace tessera {

using platform::toolkit::Control;
using platform::toolkit::WidgetEvent;
using platform::toolkit::WidgetImageButton;
using platform::toolkit::WidgetPanel;
using platform::toolkit::WidgetScrollBar;
using platform::toolkit::WidgetWindow;

EditorTable::EditorTable(WidgetWindow& parent, const int scrollBarId) : parent_(parent) {
    frame_ = parent_.Create<WidgetPanel>(platform::toolkit::kNoControlId, 0u);
    background_ = parent_.Create<WidgetPanel>(platform::toolkit::kNoControlId,
                                              platform::toolkit::kPanelStyleBackground);
    background_->SetVisible(false);
    scrollBar_ = parent_.Create<WidgetScrollBar>(scrollBarId, kTableScrollBarStyle);
    // The handler captures this, so the bar must not outlive the table; the destructor destroys
    // it.
    scrollBar_->SetNotifyHandler([this](const WidgetEvent& event) { return OnScrollEvent(event); });
    LayoutFrame();
    UpdateScrollBar();
}

// Cells still in a row are destroyed here, so nobody else may destroy their controls unless
// ClearRows has dropped them first.
EditorTable::~EditorTable() {
    for (const std::vector<Cell>& row : rows_) {
        for (const Cell& cell : row) parent_.DestroyChild(cell.control);
    }
    parent_.DestroyChild(frame_);
    parent_.DestroyChild(background_);
    parent_.DestroyChild(scrollBar_);
}

// The 2 pixels are the frame's top and bottom lines, and a partly fitting row does not count:
// height 182 with rows of 18 gives 10, height 181 gives 9. A row height of 0 or less gives 0 and
// avoids the division.
int EditorTable::VisibleRows() const {
    return rowHeight_ > 0 ? std::max(0, (height_ - 2) / rowHeight_) : 0;
}

// The first row that puts the last row at the bottom: 15 rows with 10 visible give 5, and rows
// that all fit give 0.
int EditorTable::LastFirstRow() const {
    return std::max(0, RowCount() - VisibleRows());
}

int EditorTable::AppendRow() {
    rows_.emplace_back();
    UpdateScrollBar();
    return RowCount() - 1;
}

void EditorTable::AddCell(Control& control, const int row, const int xOffset, const int yOffset) {
    // A bad row is ignored without a report, and the control then stays outside the table, which
    // will neither place nor destroy it.
    if (row < 0 || row >= RowCount()) return;
    rows_[static_cast<std::size_t>(row)].push_back({&control, xOffset, yOffset});
    LayoutCells();
}

void EditorTable::ClearRows() {
    rows_.clear();
    // With no rows left the last first row is 0, so this also brings a scrolled table back to the
    // top.
    UpdateScrollBar();
}

// The row count does not change, so the scroll range and the first row stay valid.
void EditorTable::RemoveAllCells() {
    for (std::vector<Cell>& row : rows_) {
        for (const Cell& cell : row) parent_.DestroyChild(cell.control);
        row.clear();
    }
}

void EditorTable::SetRowHeight(const int height) {
    rowHeight_ = height;
    LayoutFrame();
    // Must come before LayoutCells, which relies on a first row already brought into range.
    UpdateScrollBar();
    LayoutCells();
}

void EditorTable::SetPosition(const int x, const int y) {
    x_ = x;
    y_ = y;
    LayoutFrame();
    LayoutCells();
}

void EditorTable::SetSize(const int width, const int height) {
    width_ = width;
    height_ = height;
    LayoutFrame();
    UpdateScrollBar();
    LayoutCells();
}

void EditorTable::Show(const bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    frame_->SetVisible(shown_ && frameShown_);
    UpdateScrollBar();
    LayoutCells();
}

void EditorTable::SetFrameShown(const bool shown) {
    frameShown_ = shown;
    frame_->SetVisible(shown_ && frameShown_);
}

void EditorTable::ScrollTo(const int row) {
    first_ = std::clamp(row, 0, LastFirstRow());
    UpdateScrollBar();
    LayoutCells();
}

void EditorTable::SetCellsRedraw(const bool redraw, const bool repaint) {
    for (const std::vector<Cell>& row : rows_) {
        for (const Cell& cell : row) {
            // Hidden cells are skipped, so a cell that LayoutCells hides while redraw is off gets
            // it back when a later layout shows it.
            if (!cell.control->IsVisible()) continue;
            cell.control->SetRedraw(redraw);
            if (repaint) cell.control->Redraw();
        }
    }
}

void EditorTable::SetFocus() {
    scrollBar_->SetFocus();
}

// The bar's width is kept free even while the bar is hidden. With width 200 and a bar of 16 the
// background is 182 wide and the bar starts 183 pixels from the left edge.
void EditorTable::LayoutFrame() {
    const int barWidth = GetScrollBarWidth();
    frame_->SetPosition(x_, y_);
    frame_->SetSize(width_, height_);
    background_->SetPosition(x_ + 1, y_ + 1);
    background_->SetSize(width_ - barWidth - 2, height_ - 2);
    scrollBar_->SetPosition(x_ + width_ - barWidth - 1, y_ + 1);
    scrollBar_->SetSize(barWidth, height_ - 2);
}

void EditorTable::LayoutCells() {
    // Redraw is off while cells move, so they repaint once in their final places.
    SetCellsRedraw(false, false);
    const int visible = VisibleRows();
    for (int i = 0; i < RowCount(); ++i) {
        const bool inView = shown_ && i >= first_ && i < first_ + visible;
        for (const Cell& cell : rows_[static_cast<std::size_t>(i)]) {
            if (inView) {
                cell.control->SetVisible(true);
                // The extra 1 clears the frame line. With the table at y 30, rows of 18 and first
                // row 5, a cell of row 7 with offset 2 lands at 30 + 36 + 2 + 1 = 69.
                cell.control->SetPosition(x_ + cell.x + 1, y_ + (i - first_) * rowHeight_ + cell.y + 1);
            } else {
                cell.control->SetPosition(kParkedCellPosition, kParkedCellPosition);
                cell.control->SetVisible(false);
            }
        }
    }
    SetCellsRedraw(true, true);
    // Showing the background for one repaint clears what rows that became empty left behind.
    background_->SetVisible(true);
    background_->Redraw();
    background_->SetVisible(false);
}

void EditorTable::UpdateScrollBar() {
    const int last = LastFirstRow();
    scrollBar_->SetRange(0, last);
    scrollBar_->SetPageSize(VisibleRows());
    scrollBar_->SetValue(first_);
    scrollBar_->SetVisible(shown_ && last > 0);
    // Fewer rows or a taller panel can leave the first row past the end. The nested call finds it
    // equal to last, so it goes no deeper, and the cells are laid out here because callers such as
    // AppendRow do not do it.
    if (first_ > last) {
        first_ = last;
        UpdateScrollBar();
        LayoutCells();
    }
}

int EditorTable::OnScrollEvent(const WidgetEvent& event) {
    if (event.kind == platform::toolkit::kEventChanged) ScrollTo(scrollBar_->GetValue());
    return 0;
}

ImageButton::ImageButton(WidgetWindow& parent, const int id, const std::uint32_t style)
    : parent_(parent), button_(parent.Create<WidgetImageButton>(id, style)) {}

ImageButton::~ImageButton() {
    parent_.DestroyChild(button_);
}

bool ImageButton::SetImage(const std::string& name, const bool force) {
    // The cut comes before the comparison, so names that differ only past kGameTextSize - 1
    // characters count as equal.
    const std::string kept = name.substr(0, kGameTextSize - 1);
    if (!force && kept == imageName_) return false;
    imageName_ = kept;
    Refresh();
    return true;
}

void ImageButton::SetState(const std::int32_t state) {
    button_->SetState(state);
    Refresh();
}

// The draw callback must not call Refresh or SetState, which would lead back here without end.
void ImageButton::Refresh() {
    ++refreshes_;
    if (draw_) draw_();
    if (!imageName_.empty())
        LoadImageIntoWidget(GetToolkitImageSlots(), imageName_.c_str(), ImageSlot(*button_), {});
    button_->Redraw();
}

}  // namespace tessera
