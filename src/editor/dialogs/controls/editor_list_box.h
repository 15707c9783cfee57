#pragma once
// The editor's list of pictures: a titled grid of picture buttons, one per item, in a fixed number
// of columns, optionally split into titled groups, scrolled by rows through a row panel, with one
// selected item. Each item has a name, a picture (a texture rectangle or an image file) and two
// data words its owner finds its own object by. Control ids are the list id in the high byte:
// the title 10, the scroll bar 11, items from 22.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/graphics_hooks.h"
#include "editor/dialogs/controls/editor_table.h"
#include "gfx/textures_by_name.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/text_controls.h"

namespace tessera {

inline constexpr int kListTitleLowId = 10;
inline constexpr int kListScrollBarLowId = 11;
inline constexpr int kListFirstItemLowId = 22;
inline constexpr int kListTitleHeight = 18;
inline constexpr std::uint32_t kListItemButtonStyle = 8;

class EditorListBox {
  public:
    struct Item {
        std::string name;
        std::string imageName;
        TextureRef texture;
        ImageRect rect;
        platform::toolkit::WidgetImageButton* button = nullptr;
        std::intptr_t data = 0;
        std::intptr_t word = 0;
    };
    struct Group {
        int firstItem = 0;
        std::string title;
        platform::toolkit::WidgetStatic* label = nullptr;
    };

    EditorListBox(platform::toolkit::WidgetWindow& parent, int x, int y, int itemWidth, int itemHeight,
                  int columns, int listId);
    virtual ~EditorListBox();
    EditorListBox(const EditorListBox&) = delete;
    EditorListBox& operator=(const EditorListBox&) = delete;

    // The new item; with a texture, its rectangle (null: the whole texture) is its picture.
    Item& AddItem(const std::string& name, TextureRef texture, const ImageRect* rect);
    // As a texture loaded by base name, or with the image drawn by its name.
    Item& AddImageItem(const std::string& name, const std::string& imageName, bool asTexture);
    // Items added after this belong to the new group.
    void AddGroup(const std::string& title);
    // Out of range does nothing; the selection follows its item (or goes with it).
    void RemoveItem(int index);
    void RemoveAll();
    void Clear();
    // Out of range (or -1) deselects; the selection callback hears every call but -1 on -1.
    void Select(int index);
    void SetTitle(const std::string& text);
    void ShowTitle(bool shown);
    virtual void Show(bool shown);
    void SetEnabled(bool enabled);
    // Freezes (false) or resumes (true) layout and repaint; resuming runs a layout asked for.
    void SetUpdatesEnabled(bool enabled);
    void SetPosition(int x, int y);
    void SetColumns(int columns);
    void FitColumnsToWidth(int width);
    void SetFixedHeight(int height);
    void SetItemSize(int width, int height);
    // The list's lowest pixel: y, the title's height when it shows, and the rows' height (at most
    // the fixed height).
    int GetBottom() const;
    int GetSelectedItem() const { return selected_; }
    std::intptr_t GetSelectedData() const { return GetItemData(selected_); }
    // The selected item's name ("" for none) and its index.
    int GetSelectedName(std::string* name) const;
    const Item* GetItem(int index) const;
    std::intptr_t GetItemData(int index) const;
    std::intptr_t GetItemWord(int index) const;
    int FindItemByData(std::intptr_t data) const;
    int Count() const { return static_cast<int>(items_.size()); }
    void SetSelectionCallback(std::function<void()> callback) { selectionCallback_ = std::move(callback); }
    void SetModifierClicksEnabled(bool modifier0, bool modifier1);
    void FocusList();

    // The row of group k's header (k = -1: row 0); RowOfGroup(group count) is the row count.
    int RowOfGroup(int group) const;
    struct Cell {
        int row = 0;
        int column = 0;
    };
    Cell GetItemCell(int index) const;
    int RowCount() const { return RowOfGroup(static_cast<int>(groups_.size())); }
    int LayoutCount() const { return layouts_; }
    const std::string& TitleLine() const { return titleLabel_->Text(); }
    EditorTable& Table() { return table_; }
    platform::toolkit::WidgetStatic& TitleLabel() { return *titleLabel_; }
    const std::vector<Group>& Groups() const { return groups_; }

  protected:
    // Draws the item's picture into its button.
    virtual void DrawItem(int index);
    virtual void OnSelectionChanged() {}
    // Non-zero consumes the click.
    virtual int OnModifier0Click(int /*index*/) { return 0; }
    virtual int OnModifier1Click(int /*index*/) { return 0; }

  private:
    std::int32_t ItemId(int index) const;
    std::int32_t FreeItemId() const;
    int IndexOfButton(std::int32_t id) const;
    int GroupOfItem(int index) const;
    void Relayout();
    void UpdateTitleLine();
    void NotifySelection();
    int OnItemEvent(const platform::toolkit::WidgetEvent& event);

    platform::toolkit::WidgetWindow& parent_;
    int listId_;
    platform::toolkit::WidgetStatic* titleLabel_ = nullptr;
    std::string title_;
    int x_;
    int y_;
    int itemWidth_;
    int itemHeight_;
    int columns_;
    int fixedHeight_ = 0;
    bool shown_ = false;
    bool titleShown_ = true;
    bool layoutPending_ = false;
    bool updatesEnabled_ = true;
    EditorTable table_;
    std::vector<Item> items_;
    std::vector<Group> groups_;
    int selected_ = -1;
    std::function<void()> selectionCallback_;
    bool modifier0Clicks_ = false;
    bool modifier1Clicks_ = false;
    int layouts_ = 0;
};

}  // namespace tessera
