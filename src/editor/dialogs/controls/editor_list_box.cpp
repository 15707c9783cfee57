/*
 * Shows image buttons in a grid of columns, optionally split into titled groups, with one selected
 * item and a title line naming it. The buttons and labels are children of the parent window, while
 * the table places and scrolls them. Changes to the items or the geometry end in Relayout, which
 * rebuilds the table's rows from scratch and is put off while the list is hidden or updates are
 * off. Changes of the selection end in NotifySelection, which refreshes the title line and then
 * tells the listeners. Groups store only the index of their first item, so removing an item has to
 * shift them.
 */
#include "editor/dialogs/controls/editor_list_box.h"

#include <algorithm>

#include "base/game_text.h"
#include "editor/app/editor_layout_names.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/controls/toolkit_image_slots.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {

using platform::toolkit::WidgetEvent;
using platform::toolkit::WidgetImageButton;
using platform::toolkit::WidgetStatic;
using platform::toolkit::WidgetWindow;

namespace {

// Far outside the window until the first layout places a new button.
constexpr int kNewButtonPosition = -1000;
constexpr int kGroupLabelHeight = 16;
// The no-selection text keeps at most this many characters.
constexpr std::size_t kNoSelectionLength = 19;
// Title and the selected item's name (both may be string references).
constexpr const char* kTitleLineFormat = "%s: %s";

}  // namespace

EditorListBox::EditorListBox(WidgetWindow& parent, const int x, const int y, const int itemWidth,
                             const int itemHeight, const int columns, const int listId)
    : parent_(parent),
      listId_(listId),
      x_(x),
      y_(y),
      itemWidth_(itemWidth),
      itemHeight_(itemHeight),
      columns_(std::max(1, columns)),
      table_(parent, listId * 256 + kListScrollBarLowId) {
    titleLabel_ = parent_.Create<WidgetStatic>(listId_ * 256 + kListTitleLowId, 0u);
    titleLabel_->SetPosition(x, y);
    titleLabel_->SetSize(parent_.ClientWidth() - x, kListTitleHeight);
    titleLabel_->SetOption(0);
    titleLabel_->SetVisible(false);
    table_.SetRowHeight(itemHeight_);
    // The first layout replaces this size.
    table_.SetSize(columns_ * itemHeight_ + 14, 4 * itemHeight_);
    table_.SetPosition(x, y + kListTitleHeight);
    table_.SetFrameShown(false);
}

// The parent window owns the widgets and can outlive the list. The buttons' handlers hold this
// object's address, so the buttons have to go with it.
EditorListBox::~EditorListBox() {
    RemoveAll();
    parent_.DestroyChild(titleLabel_);
}

// The low byte wraps at 256, which keeps the id inside the list's own block: list 3 uses 768 to
// 1023.
std::int32_t EditorListBox::ItemId(const int index) const {
    return listId_ * 256 + (index + kListFirstItemLowId) % 256;
}

// After a removal the ids no longer follow the indices. If the buttons made for 0 and 2 remain,
// Count() is 2: the id for 2 is taken, the one for 1 is free and is returned. Below 256 items
// there is one more candidate than there are buttons, so the loop finds one.
std::int32_t EditorListBox::FreeItemId() const {
    for (int k = Count(); k >= 0; --k) {
        const std::int32_t id = ItemId(k);
        if (IndexOfButton(id) < 0) return id;
    }
    return ItemId(Count() + 1);
}

int EditorListBox::IndexOfButton(const std::int32_t id) const {
    for (int i = 0; i < Count(); ++i) {
        const WidgetImageButton* const button = items_[static_cast<std::size_t>(i)].button;
        // The given id is sign-extended before the comparison so that it has the same form as the
        // id the button reports.
        if (button != nullptr && button->Id() == platform::toolkit::SignExtendControlId(id)) return i;
    }
    return -1;
}

EditorListBox::Item& EditorListBox::AddItem(const std::string& name, TextureRef texture,
                                            const ImageRect* rect) {
    Item item;
    // Cut to fit, with its terminator, the fixed text buffers used for the title line.
    item.name = name.substr(0, kGameTextSize - 1);
    item.button = parent_.Create<WidgetImageButton>(FreeItemId(), kListItemButtonStyle);
    item.button->SetPosition(kNewButtonPosition, kNewButtonPosition);
    item.button->SetNotifyHandler([this](const WidgetEvent& event) { return OnItemEvent(event); });
    item.button->SetTooltip(item.name);
    item.button->SetSize(itemWidth_, itemHeight_);
    item.button->SetVisible(shown_);
    item.texture = std::move(texture);
    if (rect != nullptr) item.rect = *rect;
    items_.push_back(std::move(item));
    // DrawItem works by index, so the item must be in the list first.
    if (items_.back().texture) DrawItem(Count() - 1);
    Relayout();
    return items_.back();
}

EditorListBox::Item& EditorListBox::AddImageItem(const std::string& name, const std::string& imageName,
                                                 const bool asTexture) {
    if (asTexture) return AddItem(name, LoadTextureByBaseName(imageName.c_str(), nullptr, 0), nullptr);
    Item& item = AddItem(name, nullptr, nullptr);
    item.imageName = imageName.substr(0, kGameTextSize - 1);
    // AddItem had neither a texture nor an image name to draw, so the picture is drawn here, once
    // the name is stored.
    DrawItem(Count() - 1);
    return item;
}

void EditorListBox::AddGroup(const std::string& title) {
    Group group;
    // The group begins at the next item to be added, so a group is added before its members.
    group.firstItem = Count();
    group.title = title.substr(0, kGameTextSize - 1);
    group.label = parent_.Create<WidgetStatic>(platform::toolkit::kNoControlId, 0u);
    group.label->SetText(group.title);
    group.label->SetVisible(false);
    groups_.push_back(group);
    Relayout();
}

void EditorListBox::RemoveItem(const int index) {
    if (index < 0 || index >= Count()) return;
    parent_.DestroyChild(items_[static_cast<std::size_t>(index)].button);
    items_.erase(items_.begin() + index);
    // Groups that began after the item begin one earlier.
    for (Group& group : groups_) {
        // A group that starts at the removed item keeps its number, because the next item moves
        // into that place. For a group starting at 5, removing item 4 makes it 4, while removing
        // item 5 leaves it 5.
        if (group.firstItem > index) --group.firstItem;
    }
    table_.ClearRows();
    Relayout();
    // An item after the selected one does not move the selection. With nothing selected, selected_
    // is -1 and this returns for every valid index.
    if (index > selected_) return;
    // With item 4 selected, removing 2 makes the selection 3, and removing 4 clears it. Listeners
    // are told in both cases, as the index changed.
    selected_ = index == selected_ ? -1 : selected_ - 1;
    NotifySelection();
}

// Leaves selected_ alone and tells nobody, which suits the destructor; Clear resets the selection
// afterwards.
void EditorListBox::RemoveAll() {
    table_.ClearRows();
    for (Item& item : items_) parent_.DestroyChild(item.button);
    for (Group& group : groups_) parent_.DestroyChild(group.label);
    items_.clear();
    groups_.clear();
}

void EditorListBox::Clear() {
    RemoveAll();
    Select(-1);
}

void EditorListBox::Select(const int index) {
    // Only clearing an already empty selection is silent. Selecting the same item again still
    // notifies.
    if (selected_ == -1 && index == -1) return;
    // The upper bound matters after Clear, which empties the items while selected_ still holds the
    // old index.
    if (selected_ >= 0 && selected_ < Count()) {
        items_[static_cast<std::size_t>(selected_)].button->SetValue(0);
        DrawItem(selected_);
    }
    selected_ = index >= 0 && index < Count() ? index : -1;
    if (selected_ >= 0) {
        items_[static_cast<std::size_t>(selected_)].button->SetValue(1);
        DrawItem(selected_);
    }
    NotifySelection();
}

void EditorListBox::NotifySelection() {
    UpdateTitleLine();
    if (updatesEnabled_ && selectionCallback_) {
        // The copy keeps the function alive if the callback replaces selectionCallback_ while it
        // runs. The list itself must survive the call, since OnSelectionChanged follows. That hook
        // runs even when updates are off or no callback is set.
        const std::function<void()> callback = selectionCallback_;
        callback();
    }
    OnSelectionChanged();
}

void EditorListBox::UpdateTitleLine() {
    std::string name;
    if (selected_ >= 0) {
        name = items_[static_cast<std::size_t>(selected_)].name;
    } else {
        char text[kGameTextSize];
        StringTable::GetString(editor_layout::kNoSelectionKey, text, sizeof text);
        name = std::string(text).substr(0, kNoSelectionLength);
    }
    char line[kGameTextSize];
    FormatResolvedText(kTitleLineFormat, title_.c_str(), name.c_str(), line, sizeof line);
    titleLabel_->SetText(line);
}

void EditorListBox::SetTitle(const std::string& text) {
    title_ = text.substr(0, kGameTextSize - 1);
    UpdateTitleLine();
}

void EditorListBox::ShowTitle(const bool shown) {
    titleShown_ = shown;
    titleLabel_->SetVisible(shown_ && titleShown_);
    Relayout();
}

void EditorListBox::Show(const bool shown) {
    shown_ = shown;
    for (Item& item : items_) item.button->SetVisible(shown);
    for (Group& group : groups_) group.label->SetVisible(shown);
    titleLabel_->SetVisible(shown && titleShown_);
    table_.Show(shown);
    // The layout parks the rows out of view again (and runs one that waited).
    if (shown) Relayout();
}

void EditorListBox::SetEnabled(const bool enabled) {
    for (Item& item : items_) item.button->SetEnabled(enabled);
    titleLabel_->SetEnabled(enabled);
}

// Switching updates off around many additions leaves a single layout at the end. Selection
// callbacks skipped meanwhile are not made up for.
void EditorListBox::SetUpdatesEnabled(const bool enabled) {
    updatesEnabled_ = enabled;
    if (enabled && layoutPending_) Relayout();
}

void EditorListBox::SetPosition(const int x, const int y) {
    x_ = x;
    y_ = y;
    titleLabel_->SetPosition(x, y);
    Relayout();
}

void EditorListBox::SetColumns(const int columns) {
    columns_ = std::max(1, columns);
    Relayout();
}

void EditorListBox::FitColumnsToWidth(const int width) {
    // Eight pixels are held back from the width. With items 64 wide, 200 gives 192 / 64 = 3
    // columns and 199 gives 2. An item width of 0 gives one column instead of a division by zero.
    SetColumns(itemWidth_ > 0 ? std::max(1, (width - 8) / itemWidth_) : 1);
}

void EditorListBox::SetFixedHeight(const int height) {
    fixedHeight_ = height;
    Relayout();
}

void EditorListBox::SetItemSize(const int width, const int height) {
    const bool wasShown = shown_;
    // While hidden, Relayout only notes that it is due, so the buttons are resized and redrawn
    // first. The final Show runs the layout if the list was visible; otherwise it waits for the
    // next one.
    Show(false);
    itemWidth_ = width;
    itemHeight_ = height;
    for (int i = 0; i < Count(); ++i) {
        items_[static_cast<std::size_t>(i)].button->SetSize(width, height);
        DrawItem(i);
    }
    table_.SetRowHeight(height);
    Relayout();
    Show(wasShown);
}

int EditorListBox::GetBottom() const {
    int content = itemHeight_ * RowCount();
    // A fixed height acts as an upper limit here: two rows of 64 count as 128 even when 300 is
    // fixed.
    if (fixedHeight_ > 0) content = std::min(content, fixedHeight_);
    return y_ + (titleShown_ ? kListTitleHeight : 0) + content;
}

int EditorListBox::GetSelectedName(std::string* name) const {
    if (name != nullptr) *name = selected_ >= 0 ? items_[static_cast<std::size_t>(selected_)].name : "";
    return selected_;
}

const EditorListBox::Item* EditorListBox::GetItem(const int index) const {
    return index >= 0 && index < Count() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

// An index out of range answers 0, the same as an item whose data is 0.
std::intptr_t EditorListBox::GetItemData(const int index) const {
    const Item* const item = GetItem(index);
    return item != nullptr ? item->data : 0;
}

std::intptr_t EditorListBox::GetItemWord(const int index) const {
    const Item* const item = GetItem(index);
    return item != nullptr ? item->word : 0;
}

// With equal data on several items, the first one is found.
int EditorListBox::FindItemByData(const std::intptr_t data) const {
    for (int i = 0; i < Count(); ++i) {
        if (items_[static_cast<std::size_t>(i)].data == data) return i;
    }
    return -1;
}

void EditorListBox::SetModifierClicksEnabled(const bool modifier0, const bool modifier1) {
    modifier0Clicks_ = modifier0;
    modifier1Clicks_ = modifier1;
}

void EditorListBox::FocusList() {
    table_.SetFocus();
}

// Gives the row of a group's title, or 0 for the items before the first group. With 4 columns, 5
// leading items and a first group of 3, group 0 starts at row (5 - 1) / 4 + 1 = 2. Group 1 adds
// one title row and one item row and starts at 4. A number equal to the group count gives the row
// after the last group.
int EditorListBox::RowOfGroup(const int group) const {
    if (group == -1) return 0;
    const int leading = groups_.empty() ? Count() : groups_.front().firstItem;
    // Truncating division: an empty leading part still takes one row ((0 - 1) / n + 1 = 1).
    int rows = (leading - 1) / columns_ + 1;
    for (int i = 0; i < group && i < static_cast<int>(groups_.size()); ++i) {
        const int end = i + 1 < static_cast<int>(groups_.size())
                            ? groups_[static_cast<std::size_t>(i) + 1].firstItem
                            : Count();
        const int members = end - groups_[static_cast<std::size_t>(i)].firstItem;
        rows += 1 + (members - 1) / columns_ + 1;
    }
    return rows;
}

int EditorListBox::GroupOfItem(const int index) const {
    int group = -1;
    for (int i = 0; i < static_cast<int>(groups_.size()); ++i) {
        // The last match wins, so where several groups begin at the same index, the item belongs
        // to the one added last.
        if (groups_[static_cast<std::size_t>(i)].firstItem <= index) group = i;
    }
    return group;
}

EditorListBox::Cell EditorListBox::GetItemCell(const int index) const {
    const int group = GroupOfItem(index);
    const int first = group >= 0 ? groups_[static_cast<std::size_t>(group)].firstItem : 0;
    // The extra row is the group's title. In the example with 5 leading items and 4 columns, item
    // 6 is second in group 0: row 2 + 1 + 0 = 3, column 1.
    return {RowOfGroup(group) + (group >= 0 ? 1 : 0) + (index - first) / columns_,
            (index - first) % columns_};
}

void EditorListBox::Relayout() {
    // SetUpdatesEnabled and Show run the postponed layout later, so callers can change several
    // things without checking the state.
    if (!shown_ || !updatesEnabled_) {
        layoutPending_ = true;
        return;
    }
    ++layouts_;
    // Redrawing is off while the rows are rebuilt and comes back on at the end, so the early
    // return above must stay before this line.
    table_.SetCellsRedraw(false, false);
    table_.ClearRows();
    const int rows = RowCount();
    for (int i = 0; i < rows; ++i) table_.AppendRow();
    for (int i = 0; i < Count(); ++i) {
        const Cell cell = GetItemCell(i);
        table_.AddCell(*items_[static_cast<std::size_t>(i)].button, cell.row, cell.column * itemWidth_, 0);
    }
    for (int k = 0; k < static_cast<int>(groups_.size()); ++k) {
        WidgetStatic& label = *groups_[static_cast<std::size_t>(k)].label;
        label.SetSize(itemWidth_ * columns_, kGroupLabelHeight);
        // The label sits at the bottom of its full-height row, next to its items: 48 pixels down
        // in a row of 64.
        table_.AddCell(label, RowOfGroup(k), 0, itemHeight_ - kGroupLabelHeight);
    }
    // Without a fixed height the table grows with its rows and adds 2 pixels: three rows of 64
    // give 194.
    const int height = fixedHeight_ > 0 ? fixedHeight_ : itemHeight_ * rows + 2;
    table_.SetSize(columns_ * itemWidth_ + GetScrollBarWidth() + 2, height);
    table_.SetPosition(x_, titleShown_ ? y_ + kListTitleHeight : y_);
    layoutPending_ = false;
    table_.SetCellsRedraw(true, true);
}

void EditorListBox::DrawItem(const int index) {
    if (index < 0 || index >= Count()) return;
    Item& item = items_[static_cast<std::size_t>(index)];
    ToolkitImageSlots& slots = GetToolkitImageSlots();
    // A texture takes precedence over an image name. An item with neither is just redrawn.
    if (item.texture) {
        // A texture that cannot be read leaves the button empty rather than showing an old picture.
        if (!LoadTextureIntoWidget(slots, item.texture.Get(), ImageSlot(*item.button), {.fit = true},
                                   &item.rect)) {
            slots.ResetImage(ImageSlot(*item.button));
        }
    } else if (!item.imageName.empty()) {
        LoadImageIntoWidget(slots, item.imageName.c_str(), ImageSlot(*item.button), {});
    }
    item.button->Redraw();
}

int EditorListBox::OnItemEvent(const WidgetEvent& event) {
    if (event.kind != platform::toolkit::kEventClick) return 0;
    const int index = IndexOfButton(event.controlId);
    if (index < 0) return 0;
    // The focus moves to the table for a click on an item, even if a modifier hook then takes the
    // click.
    FocusList();
    const platform::toolkit::Toolkit& toolkit = platform::toolkit::GetToolkit();
    const bool modifier0 = toolkit.IsModifierDown(0);
    const bool modifier1 = toolkit.IsModifierDown(1);
    // A hook runs only when its modifier alone is held, and a result other than 0 means that it
    // dealt with the click. Otherwise, or with both modifiers down, the click selects the item as
    // usual.
    if (modifier0Clicks_ && modifier0 && !modifier1 && OnModifier0Click(index) != 0) return 0;
    if (modifier1Clicks_ && modifier1 && !modifier0 && OnModifier1Click(index) != 0) return 0;
    Select(index);
    return 0;
}

}  // namespace tessera
