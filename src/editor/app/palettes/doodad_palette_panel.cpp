/*
 * Fills a group selector and a type list from the object data tables, and turns the selected type
 * and four placement buttons into a choice record and back. groups_ and types_ mirror the rows of
 * the two widgets, so each must be rebuilt together with its widget. One signed number names a
 * group: -1 for every doodad, 0 and up for a doodad group, -2 and down for a destructable
 * category. When the user or SelectType changes the group, Refill runs first and UpdateModeButtons
 * after it. ChangeUpdateLock calls bracket the changes that code makes to the list.
 */
#include "editor/app/palettes/doodad_palette_panel.h"

#include <algorithm>

#include "base/game_text.h"
#include "editor/app/palettes/brush_state.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/placement_type_lists.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/doodad_data_tables.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/widget_window.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_tile_list.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr int kGroupSelectorId = 0xD20;
constexpr int kTypeListId = 0xD21;
constexpr int kRowHeight = 18;
constexpr int kFirstPlacementButtonId = 0xE00;
// The toggle carries a word, the three mode buttons a letter each.
constexpr std::array<int, 4> kPlacementButtonWidths{64, 36, 36, 36};
constexpr std::array<const char*, 4> kPlacementButtonKeys{"PALETTE_DOODAD_PLACE_TOGGLE",
                                                          "PALETTE_DOODAD_PLACE_B", "PALETTE_DOODAD_PLACE_C",
                                                          "PALETTE_DOODAD_PLACE_D"};
// The entry that lists every doodad, first in the selector.
constexpr std::int32_t kAllDoodads = -1;

// The category is folded into the negative numbers below -1: category 0 is group -2 and category 3
// is group -5, which -2 - (-5) turns back into 3. Without the needed table the text stays empty.
std::string GroupText(const std::int32_t group) {
    char name[kGameTextSize] = {};
    if (group == kAllDoodads) return PaletteText("PALETTE_DOODADS_ALL");
    if (group >= 0) {
        if (const DoodadDataTable* const doodads = GetDoodadDataTable())
            doodads->GetGroupName(group, name, sizeof name);
    } else if (const DestructableDataTable* const destructables = GetDestructableDataTable()) {
        destructables->GetCategoryName(-2 - group, name, sizeof name);
    }
    return name;
}

// The group decides which table is asked for the name, and -1 counts as doodads here. A type with
// no table, no entry or an empty name shows its code instead, so its row is never blank for want
// of a name.
std::string TypeText(const std::int32_t group, const TypeCode code) {
    char name[kGameTextSize] = {};
    const ObjectDataTable* const table = group <= -2
                                             ? static_cast<const ObjectDataTable*>(GetDestructableDataTable())
                                             : static_cast<const ObjectDataTable*>(GetDoodadDataTable());
    if (table == nullptr || !table->GetName(code, name, sizeof name) || name[0] == '\0') {
        char text[kTypeCodeTextSize] = {};
        CodeToString(code, text);
        return text;
    }
    return name;
}

}  // namespace

DoodadPalettePanel::DoodadPalettePanel(tk::WidgetWindow& parent, const int originX, const int originY)
    : PalettePanel(parent, originX, originY) {
    group_ = Parent().Create<tk::WidgetComboBox>(kGroupSelectorId, 0u);
    // The list and the mode buttons are brought up to date before the notification, so that
    // GetChoice already answers for the new group when listeners hear of the change.
    group_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        if (event.kind != tk::kEventChanged) return 0;
        Refill();
        UpdateModeButtons();
        NotifyChoiceChanged(true);
        return 1;
    });
    for (int i = 0; i < 4; ++i) {
        // The enum value doubles as the index into buttons_, the key table and the width table, so
        // the four must keep the same order. The handler captures it by value because it outlives
        // the loop.
        const auto button = static_cast<PlacementButtons::Button>(i);
        buttons_[i] = Parent().Create<tk::WidgetCheckBox>(kFirstPlacementButtonId + i, 0u);
        buttons_[i]->SetText(PaletteText(kPlacementButtonKeys[i]));
        buttons_[i]->SetNotifyHandler([this, button](const tk::WidgetEvent& event) {
            if (event.kind != tk::kEventClick && event.kind != tk::kEventChanged) return 0;
            states_.Press(button);
            if (BrushState* const brush = Brush()) brush->SetPlacementOptions(states_.a, states_.Mode());
            // One press can change more than the pressed button, so all four are redrawn from
            // states_ and not left to their own check marks.
            ShowStates();
            return 1;
        });
    }
    ShowStates();
    list_ = Parent().Create<tk::WidgetListBox>(kTypeListId, 0u);
    list_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        // Refill, SelectType and ResetChoice set the list's value themselves. Checking the lock
        // keeps those changes from being reported as a choice made by the user.
        if (event.kind != tk::kEventChanged || !IsUpdateUnlocked()) return 0;
        NotifyChoiceChanged(true);
        return 1;
    });
    // This must stay last, since it reaches the selector, the list and all four buttons.
    SetActive(false);
}

DoodadPalettePanel::~DoodadPalettePanel() {
    for (tk::WidgetCheckBox* const button : buttons_) Parent().DestroyChild(button);
    Parent().DestroyChild(list_);
    Parent().DestroyChild(group_);
}

// The selector keeps its row number, not its group value, across the rebuild. With row 5 chosen
// and only 4 entries afterwards, it falls back to row 0, which is every doodad. The row has to be
// read before Clear.
void DoodadPalettePanel::OnWorkspaceChanged(EditorWorkspace* /*previous*/) {
    const std::int32_t kept = group_->GetValue();
    group_->Clear();
    groups_ = {kAllDoodads};
    std::vector<std::int32_t> listed;
    BuildDoodadGroupList(listed);
    groups_.insert(groups_.end(), listed.begin(), listed.end());
    for (const std::int32_t group : groups_) group_->AddItem(GroupText(group), group);
    group_->SetValue(kept >= 0 && kept < group_->Count() ? kept : 0);
    Refill();
}

// The selected code is read before the rows go and looked up again in the new types, so a
// selection survives whenever the new group and tileset still list it. Otherwise nothing is
// selected. Without a document the filter keeps its default tileset.
void DoodadPalettePanel::Refill() {
    const TypeCode kept = SelectedCode();
    DoodadTypeFilter filter;
    const std::int32_t entry = group_->GetValue();
    filter.group =
        entry >= 0 && entry < static_cast<std::int32_t>(groups_.size()) ? groups_[entry] : kAllDoodads;
    filter.sort = true;
    EditorWorkspace* const workspace = Workspace();
    if (MapDocument* const document = workspace != nullptr ? workspace->GetDocument() : nullptr)
        filter.tileset = document->GetTerrain().TileList().TilesetLetter();
    BuildDoodadTypeList(filter, types_);
    ChangeUpdateLock(false);
    list_->Clear();
    for (const TypeCode code : types_)
        list_->AddItem(TypeText(filter.group, code), static_cast<std::intptr_t>(code));
    const auto found = std::find(types_.begin(), types_.end(), kept);
    // The list is filled in the order of types_, so a position in the vector is also the row
    // number.
    list_->SetValue(found != types_.end() ? static_cast<std::int32_t>(found - types_.begin())
                                          : tk::kNoSelection);
    ChangeUpdateLock(true);
}

// Code 0 stands for no selection throughout this class, including when the row is out of range.
TypeCode DoodadPalettePanel::SelectedCode() const {
    const std::int32_t row = list_->GetValue();
    return row >= 0 && row < list_->Count() ? static_cast<TypeCode>(list_->ItemData(row)) : 0;
}

void DoodadPalettePanel::GetChoice(ChoiceRecord& record) const {
    record = ChoiceRecord{};
    const TypeCode code = SelectedCode();
    // With nothing selected the caller gets a default record, not one of the doodad kind.
    if (code == 0) return;
    record.kind = kChoiceDoodad;
    record.values[0] = static_cast<std::int32_t>(code);
    if (states_.a) record.values[2] = -1;
    record.values[3] = states_.Mode();
    // SelectType accepts variant 0 alone, so a record made here can be applied again.
    record.values[4] = 0;
}

void DoodadPalettePanel::ApplyChoice(const ChoiceRecord& record, const std::int32_t /*flag*/) {
    if (record.kind != kChoiceDoodad) return;
    ChangeUpdateLock(false);
    // A record without a code keeps the current group and takes its first row. An empty list is
    // left as it is.
    if (record.values[0] == 0) {
        if (list_->Count() > 0) list_->SetValue(0);
    } else {
        SelectType(static_cast<TypeCode>(record.values[0]), record.values[4]);
    }
    ChangeUpdateLock(true);
}

// Destructables are asked first, so a code known to both tables goes to its category; category 3,
// for example, looks for group -5. The group may already have been switched when this returns
// false.
bool DoodadPalettePanel::SelectType(const TypeCode code, const std::int32_t variant) {
    if (code == 0 || code == static_cast<TypeCode>(-1)) return false;
    std::int32_t group = kAllDoodads;
    if (const DestructableDataTable* const destructables = GetDestructableDataTable();
        destructables != nullptr && destructables->HasCode(code, 0)) {
        group = -2 - destructables->GetCategoryIndex(code);
    } else if (const DoodadDataTable* const doodads = GetDoodadDataTable()) {
        group = doodads->GetGroupIndex(code);
    }
    // A group the selector does not list (a doodad of no group) falls back to every doodad.
    auto entry = std::find(groups_.begin(), groups_.end(), group);
    // Only doodads fall back. A destructable whose category is not listed leaves the group as it
    // is, and its code is then sought among the types already shown.
    if (entry == groups_.end() && group > -2) entry = std::find(groups_.begin(), groups_.end(), kAllDoodads);
    if (entry != groups_.end()) {
        const auto index = static_cast<std::int32_t>(entry - groups_.begin());
        if (index != group_->GetValue()) {
            group_->SetValue(index);
            // types_ still holds the old group's codes at this point, and the search below would
            // run on them without this refill.
            Refill();
            UpdateModeButtons();
        }
    }
    const auto found = std::find(types_.begin(), types_.end(), code);
    const bool listed = found != types_.end() && variant == 0;
    ChangeUpdateLock(false);
    list_->SetValue(listed ? static_cast<std::int32_t>(found - types_.begin()) : tk::kNoSelection);
    ChangeUpdateLock(true);
    return listed;
}

// This only takes over the given state and shows it. Passing a state on to the brush is done by
// the button handler.
void DoodadPalettePanel::SetPlacementOptions(const bool toggle, const std::int32_t mode) {
    states_.Show(toggle, mode);
    ShowStates();
}

// Group -1 and a row out of range both count as doodads.
bool DoodadPalettePanel::DestructableGroupChosen() const {
    const std::int32_t entry = group_->GetValue();
    return entry >= 0 && entry < static_cast<std::int32_t>(groups_.size()) && groups_[entry] <= -2;
}

void DoodadPalettePanel::UpdateModeButtons() {
    const bool doodads = !DestructableGroupChosen();
    // SelectType can change the group while the page is hidden, and testing active_ keeps these
    // two buttons from appearing then.
    buttons_[PlacementButtons::kC]->SetVisible(active_ && doodads);
    buttons_[PlacementButtons::kD]->SetVisible(active_ && doodads);
    // The toggle is carried over unchanged. The mode becomes 4 if B was on and 0 otherwise, so a
    // mode set through a button hidden here does not linger.
    if (!doodads) SetPlacementOptions(states_.a, states_.b ? 4 : 0);
}

void DoodadPalettePanel::ShowStates() {
    const std::array<bool, 4> on{states_.a, states_.b, states_.c, states_.d};
    for (int i = 0; i < 4; ++i) buttons_[i]->SetValue(on[i] ? tk::kChecked : tk::kUnchecked);
}

// The lock brackets the change, so the list's handler does not report the cleared row.
void DoodadPalettePanel::ResetChoice() {
    ChangeUpdateLock(false);
    list_->SetValue(tk::kNoSelection);
    ChangeUpdateLock(true);
}

void DoodadPalettePanel::ClearChoice(const bool /*notify*/) {
    ResetChoice();
}

std::int32_t DoodadPalettePanel::IsNoChoice() const {
    return SelectedCode() == 0 ? 1 : 0;
}

// The origin serves as the margin on both sides. With origin 10, 10 and a height of 400, the list
// starts at 35 and is 400 - 10 - 36 - 34 = 320 high, the buttons start at 362 and end at 380, and
// 20 stay free below. A very low window still gives the list one row's height.
void DoodadPalettePanel::Resize(const int width, const int height) {
    const int w = std::max(0, width - 2 * OriginX());
    group_->SetPosition(OriginX(), OriginY());
    group_->SetSize(std::min(w, 160), kRowHeight);
    list_->SetPosition(OriginX(), OriginY() + kRowHeight + 7);
    const int listHeight = std::max(kRowHeight, height - OriginY() - 2 * kRowHeight - 34);
    list_->SetSize(w, listHeight);
    const int buttonsY = OriginY() + kRowHeight + 7 + listHeight + 7;
    int buttonX = OriginX();
    for (int i = 0; i < 4; ++i) {
        buttons_[i]->SetPosition(buttonX, buttonsY);
        buttons_[i]->SetSize(kPlacementButtonWidths[i], kRowHeight);
        buttonX += kPlacementButtonWidths[i];
    }
}

void DoodadPalettePanel::SetActive(const bool active) {
    // UpdateModeButtons reads active_, so it has to be set before that call.
    active_ = active;
    group_->SetVisible(active);
    list_->SetVisible(active);
    buttons_[PlacementButtons::kA]->SetVisible(active);
    buttons_[PlacementButtons::kB]->SetVisible(active);
    UpdateModeButtons();
}

}  // namespace tessera
