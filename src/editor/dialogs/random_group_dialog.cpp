#include "editor/dialogs/random_group_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/desktop_messages.h"
#include "base/text_utilities.h"
#include "editor/app/layout_profile.h"
#include "editor/app/menu_builder.h"
#include "editor/dialogs/dialog_placement.h"
#include "editor/dialogs/drop_chances.h"
#include "editor/dialogs/random_group_row_dialog.h"
#include "editor/document/map_document.h"
#include "editor/document/random_placeholders.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/unit_data_table.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/text_controls.h"
#include "world/placed/placed_object.h"
#include "world/placed/unit_layer.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kWidth = 640;
constexpr int kHeight = 420;
constexpr int kMargin = 10;
constexpr int kGroupListWidth = 160;
constexpr int kButtonWidth = 75;
constexpr int kNumberColumn = 40;
constexpr int kChanceColumn = 60;
constexpr int kPositionColumns = 360;
// Indexed by a position's kind, so the order is fixed: 0 unit, 1 building, 2 item.
constexpr const char* kKindKeys[] = {"RANDOM_GROUP_KIND_UNIT", "RANDOM_GROUP_KIND_BUILDING",
                                     "RANDOM_GROUP_KIND_ITEM"};

// Callback for MakeUniqueName; context has to point to the vector of groups. The comparison is
// exact, so names that differ only in case count as different.
int IsNameTaken(const char* const name, void* const context) {
    const auto& groups = *static_cast<const std::vector<RandomGroup>*>(context);
    return std::any_of(groups.begin(), groups.end(),
                       [&](const RandomGroup& group) { return std::strcmp(group.name, name) == 0; })
               ? 1
               : 0;
}

}  // namespace

// Walks the whole layer and tests randomKind as well as the group id, because the id counts only
// for objects that draw from a group. Asked for position 2, it passes over an object of the group
// whose randomColumn is 0.
std::int32_t CountRandomGroupUses(const PlacedObjectLayer& layer, const std::int32_t groupId,
                                  const std::int32_t position) {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < layer.Count(); ++i) {
        const PlacedObjectSettings& settings = layer.At(i).settings;
        if (settings.randomKind == kRandomKindGroup && settings.randomGroup == groupId &&
            (position < 0 || settings.randomColumn == position))
            ++count;
    }
    return count;
}

namespace {

// The open random group dialogs; each is listed from its making to its end.
std::vector<RandomGroupDialog*>& OpenDialogs() {
    // Built on first use, so the list exists by the time the first dialog's constructor registers
    // in it.
    static std::vector<RandomGroupDialog*> open;
    return open;
}

}  // namespace

// Compares addresses, so a dialog made with a null document is never found.
RandomGroupDialog* FindRandomGroupDialog(const MapDocument& document) {
    for (RandomGroupDialog* const dialog : OpenDialogs()) {
        if (dialog->Document() == &document) return dialog;
    }
    return nullptr;
}

RandomGroupDialog::RandomGroupDialog(MapDocument* const document)
    : DialogBase(Owner::kMainWindow), document_(document) {
    OpenDialogs().push_back(this);
    tk::WidgetWindow& w = Window();
    w.SetTitle(ResolveMenuText("RANDOM_GROUP_TITLE"));
    Resize(kWidth, kHeight, 0);
    CenterDialogOnOwner(Window());
    CreateButtons(true);
    // With the constants above, both lists end at y 330 (the group list is 30 + 300, the row list
    // 40 + 290), the right-hand side starts at x 180 and the buttons stand at y 336.
    const int listTop = kMargin + 20;
    const int listHeight = kHeight - listTop - 90;
    CreateLabel(w, kMargin, kMargin, kGroupListWidth, ResolveMenuText("RANDOM_GROUP_GROUPS").c_str(), 3);
    groupList_ = w.Create<tk::WidgetListBox>(kGroupListId, 0u);
    groupList_->SetPosition(kMargin, listTop);
    groupList_->SetSize(kGroupListWidth, listHeight);
    const int rightX = 2 * kMargin + kGroupListWidth;
    CreateLabel(w, rightX, kMargin + 3, 60, ResolveMenuText("RANDOM_GROUP_NAME").c_str(), 3);
    name_ = w.Create<tk::WidgetEdit>(kNameId, 0u);
    name_->SetPosition(rightX + 60, kMargin);
    name_->SetSize(200, 20);
    name_->SetTextLimit(99);
    CreateLabel(w, rightX + 270, kMargin + 3, 80, ResolveMenuText("RANDOM_GROUP_POSITIONS").c_str(), 3);
    positions_ = w.Create<tk::WidgetComboBox>(kPositionCountId, 0u);
    positions_->SetPosition(rightX + 350, kMargin);
    positions_->SetSize(60, 22);
    // Entry 0 reads "1": the combo box value is the position count minus one, which
    // ShowSelectedGroup and SetPositionCount convert.
    for (int n = 1; n <= kRandomGroupMaxColumns; ++n) positions_->AddItem(std::to_string(n));
    rowList_ = w.Create<tk::WidgetListView>(kRowListId, 0u);
    rowList_->SetPosition(rightX, listTop + 10);
    rowList_->SetSize(kWidth - rightX - kMargin, listHeight - 10);
    rowList_->AddColumn(ResolveMenuText("RANDOM_GROUP_ROW_COLUMN"), kNumberColumn);
    rowList_->AddColumn(ResolveMenuText("RANDOM_GROUP_CHANCE_COLUMN"), kChanceColumn);
    const int buttonY = listTop + listHeight + 6;
    const struct {
        int id;
        int x;
        const char* key;
    } buttons[] = {{kAddGroupId, kMargin, "RANDOM_GROUP_ADD"},
                   {kRemoveGroupId, kMargin + kButtonWidth + 5, "RANDOM_GROUP_REMOVE"},
                   {kAddRowId, rightX, "RANDOM_GROUP_ADD_ROW"},
                   {kEditRowId, rightX + kButtonWidth + 5, "RANDOM_GROUP_EDIT_ROW"},
                   {kRemoveRowId, rightX + 2 * (kButtonWidth + 5), "RANDOM_GROUP_REMOVE_ROW"}};
    for (const auto& b : buttons) {
        auto* const button = w.Create<tk::WidgetButton>(b.id, 0u);
        button->SetPosition(b.x, buttonY);
        button->SetSize(kButtonWidth, 23);
        button->SetText(ResolveMenuText(b.key));
    }
    // groups_ is still empty, so this puts the controls in their state without a selection. It has
    // to follow the button loop, because it reaches the buttons through Button().
    ShowSelectedGroup();
}

RandomGroupDialog::~RandomGroupDialog() {
    std::erase(OpenDialogs(), this);
    if (rowDialog_ != nullptr) {
        RandomGroupRowDialog* const dialog = rowDialog_;
        // The row dialog's own callback captured this object and would edit the groups of a dialog
        // that is being destroyed. It is replaced by one that merely agrees to the close before
        // EndDialog is called.
        rowDialog_ = nullptr;
        dialog->SetCloseCallback([](int) { return 1; });
        dialog->EndDialog();
    }
}

// The id must belong to a button the window already holds: the control found is cast and
// dereferenced as it comes.
tk::WidgetButton& RandomGroupDialog::Button(const int id) const {
    return *static_cast<tk::WidgetButton*>(const_cast<RandomGroupDialog*>(this)->Window().FindControl(id));
}

// Starts the id bookkeeping afresh: only the ids of the given groups count as used afterwards.
// ShowSelectedGroup is called directly, so the right-hand side does not depend on SetValue raising
// an event.
void RandomGroupDialog::SetGroups(const std::vector<RandomGroup>& groups) {
    groups_ = groups;
    usedIds_.clear();
    for (const RandomGroup& group : groups_) usedIds_.push_back(group.id);
    RefreshGroupList();
    groupList_->SetValue(groups_.empty() ? tk::kNoSelection : 0);
    ShowSelectedGroup();
}

// The groups go into the map before the loop, because each reference is validated against
// document.Info() and would otherwise be held against the old groups.
void RandomGroupDialog::Apply(MapDocument& document) {
    document.Info().randomGroups = groups_;
    // A placed object whose group or position went, or changed kind, draws from nothing now.
    UnitLayer& units = document.Units();
    for (std::int32_t i = 0; i < units.Count(); ++i) {
        PlacedObject& object = units.At(i);
        ValidatePlaceholderReference(document.Info(), object.key.code, object.settings);
    }
    units.SetModified(true);
    document.SetModified(true);
    // The completions are moved to a local list first. One that calls AddCompletion while running
    // then adds to the emptied member, leaves this loop undisturbed and waits for the next Apply.
    std::vector<std::function<void()>> completions = std::move(completions_);
    completions_.clear();
    for (const auto& completion : completions) completion();
}

// With 0 and 2 used it finds 1; with 0, 1 and 2 used it finds 3. It reserves nothing: the caller
// has to add the id to usedIds_, as AddGroup does.
std::int32_t RandomGroupDialog::NextFreeId() const {
    std::int32_t id = 0;
    while (std::find(usedIds_.begin(), usedIds_.end(), id) != usedIds_.end()) ++id;
    return id;
}

// The pointer leads into groups_ and is good only until a group is added or removed. Null stands
// for no selection as well as for an index past the end.
RandomGroup* RandomGroupDialog::Selected() {
    const std::int32_t index = groupList_->GetValue();
    if (index < 0 || index >= static_cast<std::int32_t>(groups_.size())) return nullptr;
    return &groups_[static_cast<std::size_t>(index)];
}

bool RandomGroupDialog::Confirm(const char* const key) const {
    return ShowMessageTextStyled(ResolveMenuText(key).c_str(), ResolveMenuText("RANDOM_GROUP_TITLE").c_str(),
                                 false) != 0;
}

// The selected index is read before Clear and put back afterwards, held to the last entry. The
// flag returns to its former value, not simply to true, so a caller that has muted events stays
// muted.
void RandomGroupDialog::RefreshGroupList() {
    const bool before = eventsEnabled_;
    eventsEnabled_ = false;
    const std::int32_t selected = groupList_->GetValue();
    groupList_->Clear();
    for (const RandomGroup& group : groups_) groupList_->AddItem(group.name);
    groupList_->SetValue(std::min(selected, groupList_->Count() - 1));
    eventsEnabled_ = before;
}

// If no unique name can be made, nothing changes and no id is spent. A new group has one position
// and no rows; it goes to the end, which is why the last index is selected.
void RandomGroupDialog::AddGroup() {
    char name[sizeof(RandomGroup::name)] = {};
    if (!MakeUniqueName(ResolveMenuText("RANDOM_GROUP_BASE_NAME").c_str(), name, sizeof name, &IsNameTaken,
                        &groups_, false))
        return;
    RandomGroup group;
    std::snprintf(group.name, sizeof group.name, "%s", name);
    group.id = NextFreeId();
    group.columnCount = 1;
    usedIds_.push_back(group.id);
    groups_.push_back(group);
    RefreshGroupList();
    groupList_->SetValue(static_cast<std::int32_t>(groups_.size()) - 1);
    ShowSelectedGroup();
}

void RandomGroupDialog::RemoveGroup() {
    const std::int32_t index = groupList_->GetValue();
    RandomGroup* const group = Selected();
    if (group == nullptr) return;
    if (document_ != nullptr && CountRandomGroupUses(document_->Units(), group->id, -1) > 0 &&
        !Confirm("RANDOM_GROUP_REMOVE_USED"))
        return;
    // The id stays among the used ones: no later group of this dialog gets it.
    groups_.erase(groups_.begin() + index);
    RefreshGroupList();
    // The same index now means the group that moved up. Removing index 1 of three selects the
    // former third, removing the last one selects the new last, and removing the only one leaves
    // -1. The group pointer must not be used after the erase.
    groupList_->SetValue(std::min(index, static_cast<std::int32_t>(groups_.size()) - 1));
    ShowSelectedGroup();
}

// Called for changes of the name field, so the refresh must not lead to ShowSelectedGroup, which
// would set the text again and select all of it while the user types. A name too long for the
// array is cut and still terminated.
void RandomGroupDialog::RenameGroup() {
    RandomGroup* const group = Selected();
    if (group == nullptr) return;
    std::snprintf(group->name, sizeof group->name, "%s", name_->Text().c_str());
    RefreshGroupList();
}

// Ends with events switched on, whatever the flag was before, so it should not be called from a
// stretch that has to stay muted.
void RandomGroupDialog::ShowSelectedGroup() {
    eventsEnabled_ = false;
    RandomGroup* const group = Selected();
    if (group == nullptr) {
        name_->SetText("");
        name_->SetEnabled(false);
        positions_->SetValue(tk::kNoSelection);
        positions_->SetEnabled(false);
        rowList_->DeleteAllRows();
        rowList_->DeleteColumnsFrom(2);
        for (const int id : {kRemoveGroupId, kAddRowId, kEditRowId, kRemoveRowId})
            Button(id).SetEnabled(false);
    } else {
        Button(kRemoveGroupId).SetEnabled(true);
        Button(kAddRowId).SetEnabled(group->rows.size() < static_cast<std::size_t>(kRandomGroupMaxRows));
        name_->SetEnabled(true);
        name_->SetText(group->name);
        name_->SelectAll();
        positions_->SetEnabled(true);
        positions_->SetValue(group->columnCount - 1);
        FillRows(*group);
        UpdateRowButtons();
    }
    eventsEnabled_ = true;
}

// Keeps the two fixed columns and rebuilds those of the positions. The clamp to at least 1 also
// protects the division below; with four positions each column is 360 / 4 = 90 wide.
void RandomGroupDialog::FillRows(const RandomGroup& group) {
    const std::int32_t selected = rowList_->SelectedRow();
    rowList_->DeleteAllRows();
    rowList_->DeleteColumnsFrom(2);
    const std::int32_t count = std::clamp(group.columnCount, 1, kRandomGroupMaxColumns);
    for (std::int32_t p = 0; p < count; ++p)
        rowList_->AddColumn(ResolveMenuText("RANDOM_GROUP_POSITION") + " " + std::to_string(p + 1),
                            kPositionColumns / count);
    std::vector<std::string> kinds = {ResolveMenuText("RANDOM_GROUP_KINDS"), "-"};
    for (std::int32_t p = 0; p < count; ++p)
        kinds.push_back(ResolveMenuText(kKindKeys[std::clamp(group.columnKind[p], 0, 2)]));
    rowList_->AddRow(std::move(kinds));
    for (std::size_t i = 0; i < group.rows.size(); ++i) {
        rowList_->AddRow({});
        ShowRow(group, static_cast<std::int32_t>(i));
    }
    rowList_->SetSelectedRow(std::min(selected, rowList_->RowCount() - 1));
}

void RandomGroupDialog::ShowRow(const RandomGroup& group, const std::int32_t row) {
    const RandomGroupRow& data = group.rows[static_cast<std::size_t>(row)];
    rowList_->SetCell(row + 1, 0, std::to_string(row + 1));
    rowList_->SetCell(row + 1, 1, std::to_string(data.chance) + "%");
    const std::int32_t count = std::clamp(group.columnCount, 1, kRandomGroupMaxColumns);
    for (std::int32_t p = 0; p < count; ++p)
        rowList_->SetCell(row + 1, 2 + p, RandomGroupCodeText(data.code[p], group.columnKind[p]));
}

// The kinds line can be edited but not removed, and without a selection neither is possible. The
// edit button changes its caption to tell the two uses apart.
void RandomGroupDialog::UpdateRowButtons() {
    const std::int32_t row = rowList_->SelectedRow();
    Button(kRemoveRowId).SetEnabled(row > 0);
    Button(kEditRowId).SetEnabled(row >= 0);
    Button(kEditRowId)
        .SetText(ResolveMenuText(row == 0 ? "RANDOM_GROUP_EDIT_KINDS" : "RANDOM_GROUP_EDIT_ROW"));
}

void RandomGroupDialog::SetPositionCount() {
    RandomGroup* const group = Selected();
    if (group == nullptr || positions_->GetValue() < 0) return;
    const std::int32_t count = positions_->GetValue() + 1;
    if (count < group->columnCount && document_ != nullptr) {
        // Only the positions about to vanish are counted: going from 4 to 2 checks 2 and 3,
        // counted from 0. Raising the count never asks.
        std::int32_t uses = 0;
        for (std::int32_t p = count; p < group->columnCount; ++p)
            uses += CountRandomGroupUses(document_->Units(), group->id, p);
        if (uses > 0 && !Confirm("RANDOM_GROUP_POSITIONS_USED")) {
            // The combo box already shows the refused number. It is set back with events muted, so
            // that the correction is not handled as another change by the user.
            eventsEnabled_ = false;
            positions_->SetValue(group->columnCount - 1);
            eventsEnabled_ = true;
            return;
        }
    }
    // The dropped positions keep their kinds and codes: raising the count brings them back.
    group->columnCount = count;
    FillRows(*group);
}

void RandomGroupDialog::AddRow() {
    RandomGroup* const group = Selected();
    if (group == nullptr || group->rows.size() >= static_cast<std::size_t>(kRandomGroupMaxRows)) return;
    std::vector<std::uint32_t> chances;
    for (const RandomGroupRow& row : group->rows) chances.push_back(static_cast<std::uint32_t>(row.chance));
    RandomGroupRow row;
    row.chance = static_cast<std::int32_t>(DefaultDropChance(chances));
    chances.push_back(static_cast<std::uint32_t>(row.chance));
    // The last index marks the new row. The whole list is copied back, since the older rows may
    // have to give up a share: a group with one row at 100 ends up with 50 and 50. chances must
    // therefore keep the order of the rows.
    NormalizeDropChances(chances, chances.size() - 1);
    group->rows.push_back(row);
    for (std::size_t i = 0; i < group->rows.size(); ++i)
        group->rows[i].chance = static_cast<std::int32_t>(chances[i]);
    FillRows(*group);
    rowList_->SetSelectedRow(rowList_->RowCount() - 1);
    rowList_->EnsureVisible(rowList_->RowCount() - 1);
    Button(kAddRowId).SetEnabled(group->rows.size() < static_cast<std::size_t>(kRandomGroupMaxRows));
    UpdateRowButtons();
}

// On the kinds line the row comes out as -1 and nothing happens. The other chances stay as they
// are. The selection remains on the same line or moves to the last one; once the only row is gone,
// that is the kinds line.
void RandomGroupDialog::RemoveRow() {
    RandomGroup* const group = Selected();
    const std::int32_t row = rowList_->SelectedRow() - 1;
    if (group == nullptr || row < 0 || row >= static_cast<std::int32_t>(group->rows.size())) return;
    group->rows.erase(group->rows.begin() + row);
    FillRows(*group);
    rowList_->SetSelectedRow(std::min(row + 1, rowList_->RowCount() - 1));
    Button(kAddRowId).SetEnabled(true);
    UpdateRowButtons();
}

void RandomGroupDialog::EditRow() {
    RandomGroup* const group = Selected();
    const std::int32_t listRow = rowList_->SelectedRow();
    if (rowDialog_ != nullptr || group == nullptr || listRow < 0) return;
    rowDialogGroup_ = groupList_->GetValue();
    rowDialogRow_ = listRow - 1;
    const bool kinds = rowDialogRow_ < 0;
    rowDialog_ = new RandomGroupRowDialog(Window(), kinds);
    rowDialog_->SetCloseCallback([this](const int accepted) { return OnRowDialogClosed(accepted); });
    const std::int32_t count = std::clamp(group->columnCount, 1, kRandomGroupMaxColumns);
    if (kinds) {
        rowDialog_->SetKinds(count, group->columnKind);
    } else {
        const RandomGroupRow& row = group->rows[static_cast<std::size_t>(rowDialogRow_)];
        rowDialog_->SetChance(row.chance);
        rowDialog_->SetCodes(count, row.code, group->columnKind);
    }
    rowDialog_->Window().Show(true);
}

// The result tells the row dialog whether it may close. Each path that returns 1 goes through
// forget, because EditRow does nothing while rowDialog_ is set.
int RandomGroupDialog::OnRowDialogClosed(const int accepted) {
    RandomGroupRowDialog* const dialog = rowDialog_;
    const auto forget = [this] {
        rowDialog_ = nullptr;
        rowDialogGroup_ = -1;
        rowDialogRow_ = -1;
        return 1;
    };
    if (accepted == 0 || dialog == nullptr || rowDialogGroup_ < 0 ||
        rowDialogGroup_ >= static_cast<std::int32_t>(groups_.size()))
        return forget();
    RandomGroup& group = groups_[static_cast<std::size_t>(rowDialogGroup_)];
    if (rowDialogRow_ < 0) {
        std::int32_t kinds[kRandomGroupMaxColumns];
        // Starting from the present kinds makes a position that GetKinds does not write compare as
        // unchanged.
        std::copy(std::begin(group.columnKind), std::end(group.columnKind), kinds);
        dialog->GetKinds(kinds);
        bool used = false;
        bool coded = false;
        for (int p = 0; p < kRandomGroupMaxColumns; ++p) {
            if (kinds[p] == group.columnKind[p]) continue;
            if (document_ != nullptr && CountRandomGroupUses(document_->Units(), group.id, p) > 0)
                used = true;
            for (const RandomGroupRow& row : group.rows) coded = coded || row.code[p] != 0;
        }
        // A no keeps the row dialog open and the group as it was.
        if (used && !Confirm("RANDOM_GROUP_KIND_USED")) return 0;
        if (coded && !Confirm("RANDOM_GROUP_KIND_CODED")) return 0;
        // The questions are settled before this loop makes the first change. A code was chosen for
        // the old kind, so it is set to 0 in each row: changing the second position turns codes
        // {5, 6} into {5, 0}.
        for (int p = 0; p < kRandomGroupMaxColumns; ++p) {
            if (kinds[p] == group.columnKind[p]) continue;
            group.columnKind[p] = kinds[p];
            for (RandomGroupRow& row : group.rows) row.code[p] = 0;
        }
    } else if (rowDialogRow_ < static_cast<std::int32_t>(group.rows.size())) {
        const auto index = static_cast<std::size_t>(rowDialogRow_);
        group.rows[index].chance = dialog->GetChance();
        std::vector<std::uint32_t> chances;
        for (const RandomGroupRow& row : group.rows)
            chances.push_back(static_cast<std::uint32_t>(row.chance));
        // Here the index is that of the edited row. Other rows can change too, so all chances are
        // copied back.
        NormalizeDropChances(chances, index);
        for (std::size_t i = 0; i < group.rows.size(); ++i)
            group.rows[i].chance = static_cast<std::int32_t>(chances[i]);
        dialog->GetCodes(group.rows[index].code);
    }
    // Another group may have been selected while the row dialog was open; the list then shows that
    // one and is left alone.
    if (groupList_->GetValue() == rowDialogGroup_) FillRows(group);
    return forget();
}

// Muted events skip the handling here but still reach DialogBase. Activating a line of the row
// list does the same as the edit button.
int RandomGroupDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (eventsEnabled_) {
        if (event.kind == tk::kEventClick) {
            switch (event.controlId) {
                case kAddGroupId:
                    AddGroup();
                    break;
                case kRemoveGroupId:
                    RemoveGroup();
                    break;
                case kAddRowId:
                    AddRow();
                    break;
                case kRemoveRowId:
                    RemoveRow();
                    break;
                case kEditRowId:
                    EditRow();
                    break;
                default:
                    break;
            }
        } else if (event.kind == tk::kEventChanged) {
            if (event.controlId == kGroupListId) ShowSelectedGroup();
            if (event.controlId == kRowListId) UpdateRowButtons();
            if (event.controlId == kPositionCountId) SetPositionCount();
            if (event.controlId == kNameId) RenameGroup();
        } else if ((event.kind == tk::kEventItemActivated || event.kind == tk::kEventNodeActivated) &&
                   event.controlId == kRowListId) {
            EditRow();
        }
    }
    return DialogBase::OnControlEvent(event);
}

}  // namespace tessera
