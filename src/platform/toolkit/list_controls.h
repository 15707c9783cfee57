#pragma once
// Controls that offer a choice among rows: list box, drop-down list, tab control and the
// multi-column list view. The selection is the value (-1 none); a person's choice reports kind 2
// with the row, a double click kind 1.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/control.h"

namespace tessera::platform::toolkit {

inline constexpr std::int32_t kNoSelection = -1;
// A list box of this style keeps several rows selected: a plain click selects one row, a click
// with the extend key adds or takes away one; the value is the row clicked last.
inline constexpr std::uint32_t kListBoxMultipleSelection = 0x10000;

class ItemListControl : public Control {
  public:
    struct Item {
        std::string text;
        std::intptr_t data = 0;
        // Selected, in a list that keeps several rows selected.
        bool marked = false;
    };
    // The new item's index.
    int AddItem(std::string_view text, std::intptr_t data = 0);
    void RemoveItem(int index);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& ItemText(int index) const;
    // 0 outside the items.
    std::intptr_t ItemData(int index) const;
    void SetItemData(int index, std::intptr_t data);
    const std::vector<Item>& Items() const { return items_; }
    // An index outside the items selects none; reports nothing.
    void SetValue(std::int32_t index) override;
    std::int32_t GetValue() const override { return selected_; }

    void UserSelect(int index);
    void UserActivate(int index);

    // --- Several selected rows (kListBoxMultipleSelection); otherwise the one selected row. ---
    bool KeepsSeveralSelected() const;
    bool IsRowSelected(int index) const;
    void SetRowSelected(int index, bool selected);
    void SelectAllRows();
    std::vector<int> SelectedRows() const;
    // The extend key's click: the row joins the selection or leaves it; reports kind 2.
    void UserToggleRow(int index);

  protected:
    ItemListControl(WidgetWindow& window, ControlKind kind, int id, std::uint32_t style)
        : Control(window, kind, id, style) {}

  private:
    std::vector<Item> items_;
    std::int32_t selected_ = kNoSelection;
};

class WidgetListBox final : public ItemListControl {
  private:
    friend class WidgetWindow;
    WidgetListBox(WidgetWindow& window, int id, std::uint32_t style)
        : ItemListControl(window, ControlKind::kListBox, id, style) {}
};

class WidgetComboBox final : public ItemListControl {
  public:
    // Rows the open list shows before it scrolls.
    void SetDropHeight(int rows) { dropRows_ = rows < 1 ? 1 : rows; }
    int DropHeight() const { return dropRows_; }

  private:
    friend class WidgetWindow;
    WidgetComboBox(WidgetWindow& window, int id, std::uint32_t style)
        : ItemListControl(window, ControlKind::kComboBox, id, style) {}
    int dropRows_ = 8;
};

class WidgetTabControl final : public ItemListControl {
  private:
    friend class WidgetWindow;
    WidgetTabControl(WidgetWindow& window, int id, std::uint32_t style)
        : ItemListControl(window, ControlKind::kTabControl, id, style) {}
};

class WidgetListView final : public Control {
  public:
    struct Column {
        std::string title;
        int width = 0;
    };
    struct Row {
        std::vector<std::string> cells;
        std::intptr_t data = 0;
        // ARGB of the row's text; 0 the default.
        std::uint32_t color = 0;
    };
    int AddColumn(std::string_view title, int width);
    // The columns from this one on go; rows keep their cells.
    void DeleteColumnsFrom(int first);
    const std::vector<Column>& Columns() const { return columns_; }
    // The new row's index; cells beyond the columns are kept but not shown.
    int AddRow(std::vector<std::string> cells, std::intptr_t data = 0);
    void SetCell(int row, int column, std::string_view text);
    const std::string& Cell(int row, int column) const;
    std::intptr_t RowData(int row) const;
    void SetRowColor(int row, std::uint32_t argb);
    std::uint32_t RowColor(int row) const {
        return IsRow(row) ? rows_[static_cast<std::size_t>(row)].color : 0;
    }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<Row>& Rows() const { return rows_; }
    void DeleteRow(int row);
    void DeleteAllRows();
    // -1 for none.
    void SetSelectedRow(int row);
    int SelectedRow() const { return selected_; }
    void SetFocusRow(int row);
    int FocusRow() const { return focus_; }
    // The drawing scrolls the row into view once.
    void EnsureVisible(int row) { scrollTarget_ = row; }
    int TakeScrollTarget();
    void SetValue(std::int32_t row) override { SetSelectedRow(row); }
    std::int32_t GetValue() const override { return selected_; }

    void UserSelect(int row);
    void UserActivate(int row);
    // A click on a column's header: the owner decides what it sorts.
    void UserClickColumn(int column);
    void UserPressKey(std::int32_t key);

  private:
    friend class WidgetWindow;
    WidgetListView(WidgetWindow& window, int id, std::uint32_t style)
        : Control(window, ControlKind::kListView, id, style) {}
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    int selected_ = -1;
    int focus_ = -1;
    int scrollTarget_ = -1;
};

}  // namespace tessera::platform::toolkit
