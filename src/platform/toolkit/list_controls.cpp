/*
 * Keeps the rows, selection and reported choices of the list controls. Methods that begin with
 * User carry out a person's input: they check AcceptsInput and the index, change the state and
 * report through Notify, whereas the other setters change state silently. Indexes are positions,
 * so removing a row shifts those after it and the stored selection is adjusted to match.
 * Out-of-range indexes are ignored or read as empty text, 0 or no selection.
 */
#include "platform/toolkit/list_controls.h"

namespace tessera::platform::toolkit {
int ItemListControl::AddItem(const std::string_view text, const std::intptr_t data) {
    items_.push_back({std::string(text), data});
    return Count() - 1;
}

// The selection follows its item. With item 3 selected, removing 1 makes it 2, removing 3 selects
// none, and removing 5 changes nothing.
void ItemListControl::RemoveItem(const int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    if (selected_ == index) {
        selected_ = kNoSelection;
    } else if (selected_ > index) {
        --selected_;
    }
}

void ItemListControl::Clear() {
    items_.clear();
    selected_ = kNoSelection;
}

// The reference points into the list, so adding or removing items can invalidate it.
const std::string& ItemListControl::ItemText(const int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].text : EmptyToolkitText();
}

// A stored 0 cannot be told from an index outside the items.
std::intptr_t ItemListControl::ItemData(const int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].data : 0;
}

void ItemListControl::SetItemData(const int index, const std::intptr_t data) {
    if (index >= 0 && index < Count()) items_[static_cast<std::size_t>(index)].data = data;
}

void ItemListControl::SetValue(const std::int32_t index) {
    selected_ = index >= 0 && index < Count() ? index : kNoSelection;
    if (!KeepsSeveralSelected()) return;
    // Marks have to agree with the value. Selecting none clears them all, since no index equals
    // -1.
    for (int i = 0; i < Count(); ++i) items_[static_cast<std::size_t>(i)].marked = i == selected_;
}

void ItemListControl::UserSelect(const int index) {
    if (!AcceptsInput() || index < 0 || index >= Count()) return;
    if (KeepsSeveralSelected()) {
        // A plain click leaves only its row selected, even when it was selected already.
        const std::vector<int> before = SelectedRows();
        SetValue(index);
        if (before != SelectedRows()) Notify(kEventChanged, index);
        return;
    }
    if (index == selected_) return;
    selected_ = index;
    Notify(kEventChanged, index);
}

bool ItemListControl::KeepsSeveralSelected() const {
    // The style bit counts on list boxes alone; a combo box or tab control with the same bit still
    // keeps one row.
    return Kind() == ControlKind::kListBox && (Style() & kListBoxMultipleSelection) != 0;
}

bool ItemListControl::IsRowSelected(const int index) const {
    if (index < 0 || index >= Count()) return false;
    return KeepsSeveralSelected() ? items_[static_cast<std::size_t>(index)].marked : index == selected_;
}

void ItemListControl::SetRowSelected(const int index, const bool selected) {
    if (index < 0 || index >= Count()) return;
    // With a single selection, deselecting a row that is not the selected one leaves the selection
    // alone.
    if (!KeepsSeveralSelected()) {
        if (selected)
            selected_ = index;
        else if (selected_ == index)
            selected_ = kNoSelection;
        return;
    }
    items_[static_cast<std::size_t>(index)].marked = selected;
    // Marking a row also makes it the value; unmarking leaves the value as it was.
    if (selected) selected_ = index;
}

void ItemListControl::SelectAllRows() {
    if (!KeepsSeveralSelected()) return;
    for (Item& item : items_) item.marked = true;
    // An existing value is kept. An empty list has no row 0 to name, so it stays at none.
    if (selected_ == kNoSelection && Count() > 0) selected_ = 0;
}

// Rows come in ascending order, at most one when the list keeps a single selection.
std::vector<int> ItemListControl::SelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < Count(); ++i) {
        if (IsRowSelected(i)) rows.push_back(i);
    }
    return rows;
}

void ItemListControl::UserToggleRow(const int index) {
    if (!AcceptsInput() || index < 0 || index >= Count()) return;
    if (!KeepsSeveralSelected()) {
        UserSelect(index);
        return;
    }
    // A toggle changes the row's mark whichever way it goes, so it is reported without a
    // comparison. The event carries the row even when it has just left the selection.
    SetRowSelected(index, !IsRowSelected(index));
    Notify(kEventChanged, index);
}

// Reports up to two events in order: the change, if the selection changed, then the activation.
void ItemListControl::UserActivate(const int index) {
    if (!AcceptsInput() || index < 0 || index >= Count()) return;
    UserSelect(index);
    Notify(kEventItemActivated, index);
}

int WidgetListView::AddColumn(const std::string_view title, const int width) {
    columns_.push_back({std::string(title), width});
    return static_cast<int>(columns_.size()) - 1;
}

// From four columns, first = 1 leaves one and 0 leaves none; an index at or past the end does
// nothing.
void WidgetListView::DeleteColumnsFrom(const int first) {
    if (first >= 0 && first < static_cast<int>(columns_.size()))
        columns_.resize(static_cast<std::size_t>(first));
}

int WidgetListView::AddRow(std::vector<std::string> cells, const std::intptr_t data) {
    rows_.push_back({std::move(cells), data, 0});
    return RowCount() - 1;
}

void WidgetListView::SetCell(const int row, const int column, const std::string_view text) {
    if (!IsRow(row) || column < 0) return;
    std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)].cells;
    // Rows may be shorter than the column list, so the gap is filled with empty cells. Writing
    // column 3 of a one-cell row leaves four cells.
    if (static_cast<std::size_t>(column) >= cells.size()) cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)] = text;
}

// A cell the row never received reads as empty text, like one outside the rows.
const std::string& WidgetListView::Cell(const int row, const int column) const {
    if (!IsRow(row) || column < 0) return EmptyToolkitText();
    const std::vector<std::string>& cells = rows_[static_cast<std::size_t>(row)].cells;
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                           : EmptyToolkitText();
}

std::intptr_t WidgetListView::RowData(const int row) const {
    return IsRow(row) ? rows_[static_cast<std::size_t>(row)].data : 0;
}

namespace {

// A row index after row `removed` went away.
int AfterRemoval(const int row, const int removed) {
    if (row == removed) return -1;
    return row > removed ? row - 1 : row;
}

}  // namespace

void WidgetListView::SetRowColor(const int row, const std::uint32_t argb) {
    if (IsRow(row)) rows_[static_cast<std::size_t>(row)].color = argb;
}

void WidgetListView::DeleteRow(const int row) {
    if (!IsRow(row)) return;
    rows_.erase(rows_.begin() + row);
    selected_ = AfterRemoval(selected_, row);
    focus_ = AfterRemoval(focus_, row);
}

// Columns are kept, so the view can be filled again.
void WidgetListView::DeleteAllRows() {
    rows_.clear();
    selected_ = focus_ = scrollTarget_ = -1;
}

// Moves the selection without the focus row, unlike UserSelect.
void WidgetListView::SetSelectedRow(const int row) {
    selected_ = IsRow(row) ? row : -1;
}

void WidgetListView::SetFocusRow(const int row) {
    focus_ = IsRow(row) ? row : -1;
}

int WidgetListView::TakeScrollTarget() {
    // EnsureVisible stores its row unchecked, so the check happens here, against the rows that
    // exist now. Clearing the target makes the request good for one scroll.
    const int target = IsRow(scrollTarget_) ? scrollTarget_ : -1;
    scrollTarget_ = -1;
    return target;
}

void WidgetListView::UserSelect(const int row) {
    if (!AcceptsInput() || !IsRow(row)) return;
    // Focus moves before the early return, so clicking the row already selected still brings focus
    // back to it without an event.
    focus_ = row;
    if (row == selected_) return;
    selected_ = row;
    Notify(kEventChanged, row);
}

void WidgetListView::UserActivate(const int row) {
    if (!AcceptsInput() || !IsRow(row)) return;
    UserSelect(row);
    Notify(kEventItemActivated, row);
}

// Nothing is reordered here; the column index is just reported.
void WidgetListView::UserClickColumn(const int column) {
    if (!AcceptsInput() || column < 0 || column >= static_cast<int>(columns_.size())) return;
    Notify(kEventColumnClicked, column);
}

// The key code is passed on as it is, and neither selection nor focus moves.
void WidgetListView::UserPressKey(const std::int32_t key) {
    if (AcceptsInput()) Notify(kEventKeyPressed, key);
}

}  // namespace tessera::platform::toolkit
