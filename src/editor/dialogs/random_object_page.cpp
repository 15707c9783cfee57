/*
 * Runs the property page for random placeholders, which picks a level, a position in one of the
 * map's random groups, or a list of entries with chances. ShowValues copies the settings of
 * record_ into the controls, and Store writes the controls into a record. List edits change
 * record_ directly and then rebuild the list from it. The position selector depends on the
 * selected group, so groups are filled before positions, and positions_ maps each selector index
 * to its column in the group. Until a record is loaded, or when the placeholder kind is mixed, the
 * page shows a not-available line.
 */
#include "editor/dialogs/random_object_page.h"

#include <algorithm>
#include <string>

#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/drop_chances.h"
#include "editor/dialogs/object_properties_dialog.h"
#include "editor/dialogs/value_pages.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/random_placeholders.h"
#include "platform/toolkit/toolkit.h"
#include "world/map/map_info.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

// Levels 0 to 10, so that the index in the level selector is the level itself.
constexpr int kLevels = 11;
constexpr std::size_t kNameSize = 260;
// The list's delete key.
constexpr std::int32_t kEventDeleteKey = 11;
// This order is relied on by UpdateVisibility: mode, group, position, level.
constexpr const char* kLabelKeys[4] = {"RandomModeLabel", "RandomGroupLabel", "RandomPositionLabel",
                                       "RandomLevelLabel"};
constexpr const char* kLabelTexts[4] = {"PROPERTIES_RANDOM_MODE", "PROPERTIES_RANDOM_GROUP",
                                        "PROPERTIES_RANDOM_POSITION", "PROPERTIES_RANDOM_LEVEL"};
// Add, remove, edit: the same order as the control offsets from kAdd and as the indexes used in
// UpdateButtons.
constexpr const char* kButtonKeys[3] = {"RandomAdd", "RandomRemove", "RandomEdit"};
constexpr const char* kButtonTexts[3] = {"PROPERTIES_NEW_ITEM", "PROPERTIES_DELETE_ITEM",
                                         "PROPERTIES_EDIT_ITEM"};
// Indexed by placeholder_. The caller tests for kMixed before it looks up a text.
constexpr const char* kLevelModeTexts[4] = {"", "PROPERTIES_RANDOM_ANY_UNIT",
                                            "PROPERTIES_RANDOM_ANY_BUILDING", "PROPERTIES_RANDOM_ANY_ITEM"};

// Looks the groups up through the workspace on each call instead of keeping a pointer. The result
// is null without a document, which callers treat like an empty list.
const std::vector<RandomGroup>* MapGroups(ObjectPropertiesDialog& dialog) {
    MapDocument* const document = dialog.Workspace().GetDocument();
    return document != nullptr ? &document->Info().randomGroups : nullptr;
}

// Keeps the order of the entries, so index i in the result belongs to entry i. TakeChoice relies
// on this when it writes adjusted chances back.
std::vector<std::uint32_t> Chances(const std::vector<RandomChoice>& entries) {
    std::vector<std::uint32_t> chances;
    for (const RandomChoice& entry : entries) chances.push_back(entry.chance);
    return chances;
}

}  // namespace

bool RandomObjectPage::AppliesTo(const TypeCode code) const {
    return IsRandomPlaceholderCode(code);
}

// Offsets from kAdd to kEdit map straight to the array, so those ids must stay consecutive; other
// offsets, apart from kEditGroups, give null.
tk::WidgetButton* RandomObjectPage::Button(const int offset) const {
    if (offset == kEditGroups) return editGroups_;
    return offset >= kAdd && offset <= kEdit ? buttons_[offset - kAdd] : nullptr;
}

int RandomObjectPage::CreateControls(const PageLayout& layout) {
    placeholder_ = kMixed;
    // A definite kind needs exactly one selected code. With several codes the page counts as
    // mixed, even if each is a random placeholder.
    if (layout.codes.size() == 1) {
        const TypeCode code = layout.codes.front();
        placeholder_ = code == kRandomUnitCode       ? kUnit
                       : code == kRandomBuildingCode ? kBuilding
                       : code == kRandomItemCode     ? kItem
                                                     : kMixed;
    }
    for (int i = 0; i < 4; ++i)
        labels_[i] = MakePageLabel(window_, layout, kLabelKeys[i], PropertiesText(kLabelTexts[i]));
    mode_ = window_.Create<tk::WidgetComboBox>(IdBase() + kMode, 0u);
    PlacePageControl(*mode_, layout, "RandomMode");
    // The three items are added in the order level, group, list, because Store uses the selected
    // index directly as randomKind.
    mode_->AddItem(placeholder_ == kMixed ? std::string() : PropertiesText(kLevelModeTexts[placeholder_]));
    mode_->AddItem(PropertiesText("PROPERTIES_RANDOM_FROM_GROUP"));
    mode_->AddItem(PropertiesText("PROPERTIES_RANDOM_FROM_LIST"));
    group_ = window_.Create<tk::WidgetComboBox>(IdBase() + kGroup, 0u);
    PlacePageControl(*group_, layout, "RandomGroup");
    // Must run before FillPositions, which reads the selected group to find its columns.
    FillGroups();
    position_ = window_.Create<tk::WidgetComboBox>(IdBase() + kPosition, 0u);
    PlacePageControl(*position_, layout, "RandomPosition");
    FillPositions();
    editGroups_ = window_.Create<tk::WidgetButton>(IdBase() + kEditGroups, 0u);
    PlacePageControl(*editGroups_, layout, "RandomEditGroups");
    editGroups_->SetText(PropertiesText("PROPERTIES_RANDOM_EDIT_GROUPS"));
    level_ = window_.Create<tk::WidgetComboBox>(IdBase() + kLevel, 0u);
    PlacePageControl(*level_, layout, "RandomLevel");
    for (int level = 0; level < kLevels; ++level) level_->AddItem(std::to_string(level));
    list_ = window_.Create<tk::WidgetTreeView>(IdBase() + kList, 0u);
    PlacePageControl(*list_, layout, "RandomList");
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = window_.Create<tk::WidgetButton>(IdBase() + kAdd + i, 0u);
        PlacePageControl(*buttons_[i], layout, kButtonKeys[i]);
        buttons_[i]->SetText(PropertiesText(kButtonTexts[i]));
    }
    // New controls have no record behind them yet; OnRecordLoaded sets the flag.
    loaded_ = false;
    UpdateButtons();
    // Claims the full height of the area that the layout offers, whichever controls are visible.
    return layout.areaBottom - layout.areaTop;
}

void RandomObjectPage::DestroyControls() {
    for (tk::WidgetStatic*& label : labels_) Destroy(label);
    Destroy(mode_);
    Destroy(group_);
    Destroy(position_);
    Destroy(editGroups_);
    Destroy(level_);
    Destroy(list_);
    for (tk::WidgetButton*& button : buttons_) Destroy(button);
    positions_.clear();
}

// Shows the controls that belong to the selected mode. Hidden ones keep their values, so switching
// modes back and forth loses nothing.
void RandomObjectPage::UpdateVisibility() {
    const std::int32_t mode = mode_ != nullptr ? mode_->GetValue() : tk::kNoSelection;
    ShowControl(labels_[0]);
    ShowControl(mode_);
    ShowControl(labels_[3], true, mode == kRandomKindLevel);
    ShowControl(level_, true, mode == kRandomKindLevel);
    for (tk::Control* const control :
         {static_cast<tk::Control*>(labels_[1]), static_cast<tk::Control*>(group_),
          static_cast<tk::Control*>(labels_[2]), static_cast<tk::Control*>(position_),
          static_cast<tk::Control*>(editGroups_)})
        ShowControl(control, true, mode == kRandomKindGroup);
    // The list also shows without a selected mode, since it then carries the not-available line
    // from ShowValues.
    ShowControl(list_, true, mode == kRandomKindList || mode == tk::kNoSelection);
    for (tk::WidgetButton* const button : buttons_) ShowControl(button, true, mode == kRandomKindList);
}

// Rebuilds the group names and keeps the selection by index, not by id. ShowValues selects by id
// afterwards when the record uses a group.
void RandomObjectPage::FillGroups() {
    const std::int32_t kept = group_->GetValue();
    group_->Clear();
    const std::vector<RandomGroup>* const groups = MapGroups(dialog_);
    if (groups == nullptr || groups->empty()) {
        group_->AddItem(PropertiesText("PROPERTIES_RANDOM_NO_GROUPS"));
        // The selector holds just an explanatory line here, so it is disabled to keep that line
        // from being picked as a group.
        group_->SetEnabled(false);
        return;
    }
    group_->SetEnabled(true);
    for (const RandomGroup& group : *groups) group_->AddItem(group.name);
    // If index 3 was selected and two groups remain, the selection moves to index 1, the last one.
    if (kept >= 0) group_->SetValue(std::min(kept, group_->Count() - 1));
}

// Translates the placeholder into the numbers used in columnKind. The -1 for a mixed placeholder
// matches no column and also stops the loop in FillPositions.
std::int32_t RandomObjectPage::WantedPositionKind() const {
    return placeholder_ == kUnit ? 0 : placeholder_ == kBuilding ? 1 : placeholder_ == kItem ? 2 : -1;
}

// Lists the columns of the selected group whose kind suits the placeholder. With column kinds 0,
// 0, 2, an item placeholder gets one entry, labelled 3, and positions_ becomes {2}; a unit
// placeholder gets entries 1 and 2 and positions_ {0, 1}.
void RandomObjectPage::FillPositions() {
    const std::vector<RandomGroup>* const groups = MapGroups(dialog_);
    const std::int32_t kept = position_->GetValue();
    position_->Clear();
    positions_.clear();
    if (groups == nullptr || groups->empty()) {
        position_->AddItem(PropertiesText("PROPERTIES_RANDOM_NO_GROUPS"));
        position_->SetEnabled(false);
        return;
    }
    position_->SetEnabled(true);
    const std::int32_t chosen = group_->GetValue();
    // Without a valid group selection the selector stays empty, and so does positions_, which
    // makes Store leave the column alone.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= groups->size()) return;
    const RandomGroup& group = (*groups)[static_cast<std::size_t>(chosen)];
    const std::int32_t wanted = WantedPositionKind();
    // Bounds the loop by the maximum number of columns, whatever count the map's group gives.
    const std::int32_t columns = std::clamp(group.columnCount, 0, kRandomGroupMaxColumns);
    for (std::int32_t n = 0; wanted >= 0 && n < columns; ++n) {
        if (group.columnKind[n] != wanted) continue;
        position_->AddItem(PropertiesText("PROPERTIES_RANDOM_POSITION_ENTRY") + " " + std::to_string(n + 1));
        // Must be pushed together with AddItem, or selector indexes and columns drift apart.
        positions_.push_back(n);
    }
    if (positions_.empty()) {
        // This line has index 0 in the selector but no partner in positions_, so the range test in
        // Store rejects it.
        position_->AddItem(PropertiesText("PROPERTIES_RANDOM_NO_POSITIONS"));
        position_->SetEnabled(false);
        return;
    }
    if (kept >= 0) position_->SetValue(std::min(kept, static_cast<std::int32_t>(positions_.size()) - 1));
}

void RandomObjectPage::OnRecordLoaded() {
    loaded_ = true;
    UpdateButtons();
}

// Rebuilds the page from record_. The list is emptied first, so node handles from before the call
// are gone and a selection has to be made anew.
void RandomObjectPage::ShowValues() {
    if (list_ == nullptr) return;
    // Redrawing is held back while lines are removed and added, and has to be switched on again on
    // the way out.
    list_->SetRedraw(false);
    list_->DeleteAll();
    if (loaded_ && placeholder_ != kMixed) {
        const PlacedObjectSettings& settings = record_.settings;
        mode_->SetEnabled(true);
        // A kind outside the three modes shows as no selection, which Store in turn leaves
        // untouched.
        mode_->SetValue(settings.randomKind >= kRandomKindLevel && settings.randomKind <= kRandomKindList
                            ? settings.randomKind
                            : tk::kNoSelection);
        if (settings.randomKind == kRandomKindLevel)
            level_->SetValue(settings.randomLevel >= 0 && settings.randomLevel < kLevels
                                 ? settings.randomLevel
                                 : tk::kNoSelection);
        if (settings.randomKind == kRandomKindGroup) {
            const std::vector<RandomGroup>* const groups = MapGroups(dialog_);
            std::int32_t found = tk::kNoSelection;
            for (std::size_t i = 0; groups != nullptr && i < groups->size(); ++i) {
                // The record names the group by id, while the selector works by index. The search
                // runs to the end, so with a repeated id the last group is taken.
                if ((*groups)[i].id == settings.randomGroup) found = static_cast<std::int32_t>(i);
            }
            if (found >= 0) {
                group_->SetValue(found);
                // Has to follow the group selection, as it reads it, and has to precede the search
                // below, as it rebuilds positions_.
                FillPositions();
                const auto at = std::find(positions_.begin(), positions_.end(), settings.randomColumn);
                // Converts the column back to a selector index: with positions_ {2}, column 2
                // selects index 0. A column of the wrong kind is not in positions_ and shows as no
                // selection.
                position_->SetValue(at != positions_.end()
                                        ? static_cast<std::int32_t>(at - positions_.begin())
                                        : tk::kNoSelection);
            }
        }
        if (settings.randomKind == kRandomKindList) {
            for (std::size_t i = 0; i < settings.randomList.size(); ++i) {
                char name[kNameSize] = {};
                GetPlacedCodeName(settings.randomList[i].code, name, sizeof name);
                // The entry's index travels as node data, and SelectedEntry turns a selected line
                // back into an entry with it.
                list_->Insert(tk::kNoNode, tk::kInsertLast,
                              std::to_string(settings.randomList[i].chance) + "% " + name, 0,
                              static_cast<std::intptr_t>(i));
            }
        }
    } else {
        mode_->SetValue(tk::kNoSelection);
        mode_->SetEnabled(false);
        // The node data -1 marks a line without an entry, so selecting it does not enable edit or
        // remove.
        list_->Insert(tk::kNoNode, tk::kInsertLast, PropertiesText("PROPERTIES_RANDOM_NOT_AVAILABLE"), 0, -1);
    }
    list_->SetRedraw(true);
    // Comes after the mode is set, because visibility follows the mode selector.
    UpdateVisibility();
    UpdateButtons();
}

// Compares just the fields that the shared mode uses, so a leftover level does not make two list
// records differ.
bool RandomObjectPage::SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const {
    const PlacedObjectSettings& x = a.settings;
    const PlacedObjectSettings& y = b.settings;
    if (x.randomKind != y.randomKind) return false;
    switch (x.randomKind) {
        case kRandomKindLevel:
            return x.randomLevel == y.randomLevel;
        case kRandomKindGroup:
            return x.randomGroup == y.randomGroup && x.randomColumn == y.randomColumn;
        case kRandomKindList:
            // The sizes are compared first because this form of std::equal reads as many elements
            // from the second list as the first one has.
            return x.randomList.size() == y.randomList.size() &&
                   std::equal(x.randomList.begin(), x.randomList.end(), y.randomList.begin(),
                              [](const RandomChoice& p, const RandomChoice& q) {
                                  return p.code == q.code && p.chance == q.chance;
                              });
        default:
            return true;
    }
}

// With loaded_ off, ShowValues clears and disables the mode selector, and a later Store then
// leaves the records as they are.
void RandomObjectPage::MarkMixed() {
    record_.settings.randomList.clear();
    loaded_ = false;
    ShowValues();
}

// Writes what the user has chosen and leaves the rest of the record alone. Without a selected mode
// nothing is written, and an empty level, group or position selector keeps the record's own value.
void RandomObjectPage::Store(PlacedObjectProperties& record) const {
    const std::int32_t mode = mode_->GetValue();
    if (mode < kRandomKindLevel || mode > kRandomKindList) return;
    PlacedObjectSettings& settings = record.settings;
    settings.randomKind = mode;
    if (mode == kRandomKindLevel && level_->GetValue() >= 0) settings.randomLevel = level_->GetValue();
    if (mode == kRandomKindGroup) {
        const std::vector<RandomGroup>* const groups = MapGroups(dialog_);
        if (groups == nullptr || groups->empty()) {
            // A map without groups offers nothing to refer to, so the reference is reset to zero.
            settings.randomGroup = 0;
            settings.randomColumn = 0;
        } else {
            const std::int32_t group = group_->GetValue();
            if (group >= 0 && static_cast<std::size_t>(group) < groups->size())
                settings.randomGroup = (*groups)[static_cast<std::size_t>(group)].id;
            const std::int32_t position = position_->GetValue();
            // The selector index is translated to the real column: for an item position in the
            // third column, index 0 stores 2.
            if (position >= 0 && static_cast<std::size_t>(position) < positions_.size())
                settings.randomColumn = positions_[static_cast<std::size_t>(position)];
        }
    }
    // The entries come from record_, not from the list control, since edits are made there first.
    if (mode == kRandomKindList) settings.randomList = record_.settings.randomList;
}

// Returns the index of the selected entry, or -1 without controls, without a loaded record,
// without a selection, or when the line's data fits no entry.
int RandomObjectPage::SelectedEntry() const {
    if (list_ == nullptr || !loaded_ || list_->CurrentNode() == tk::kNoNode) return -1;
    const auto index = static_cast<int>(list_->NodeData(list_->CurrentNode()));
    return index >= 0 && static_cast<std::size_t>(index) < Entries().size() ? index : -1;
}

// Works on the child order, which equals the entry order because ShowValues inserts each line
// last. An index out of range leaves the selection alone but still refreshes the buttons.
void RandomObjectPage::SelectEntry(const int index) {
    const std::vector<tk::TreeNode>& nodes = list_->Children(tk::kNoNode);
    if (index >= 0 && static_cast<std::size_t>(index) < nodes.size())
        list_->Select(nodes[static_cast<std::size_t>(index)]);
    UpdateButtons();
}

void RandomObjectPage::UpdateButtons() {
    // The three buttons are created and destroyed together, so testing the first covers them.
    if (buttons_[0] == nullptr) return;
    buttons_[0]->SetEnabled(Entries().size() < kMaxEntries);
    const bool selected = SelectedEntry() >= 0;
    buttons_[1]->SetEnabled(selected);
    buttons_[2]->SetEnabled(selected);
}

// Opens the chooser to add an entry or change the selected one, and returns at once; the result
// arrives later in TakeChoice. It refuses when there is nothing to edit, when the list is full for
// an addition, or when a chooser is already open.
void RandomObjectPage::ChooseEntry(const bool edit) {
    const std::vector<RandomChoice>& entries = record_.settings.randomList;
    const int selected = SelectedEntry();
    if ((edit && selected < 0) || (!edit && entries.size() >= kMaxEntries) || dialog_.ChooserOpen()) return;
    if (placeholder_ == kMixed) {
        tk::GetToolkit().ShowMessageBox(0, PropertiesText("PROPERTIES_RANDOM_MIXED"),
                                        PropertiesText("PROPERTIES_TITLE"));
        return;
    }
    if (!dialog_.RandomChooser()) return;
    ItemChoice preset;
    if (edit) {
        preset = {entries[static_cast<std::size_t>(selected)].code,
                  entries[static_cast<std::size_t>(selected)].chance};
    } else {
        // A new entry starts with no code and with a chance derived from those already in the
        // list.
        preset.weight = DefaultDropChance(Chances(entries));
    }
    // The callback captures whether this is an edit but not the entry index, since the list can
    // change while the chooser is open.
    dialog_.RandomChooser()(WantedPositionKind(), preset,
                            [this, edit](const ItemChoice& choice) { TakeChoice(edit, choice); });
}

void RandomObjectPage::TakeChoice(const bool edit, const ItemChoice& choice) {
    // The list's selection as the chooser closes names the entry.
    std::vector<RandomChoice>& entries = record_.settings.randomList;
    const int selected = SelectedEntry();
    // The conditions are tested again, because what held when the chooser opened need not hold
    // when it closes.
    if ((edit && selected < 0) || (!edit && entries.size() >= kMaxEntries)) return;
    loaded_ = true;
    const RandomChoice chosen{choice.item, choice.weight};
    std::size_t at = 0;
    if (edit) {
        at = static_cast<std::size_t>(selected);
        entries[at] = chosen;
    } else {
        // Right after the selected entry; at the top when none is.
        at = selected < 0 ? 0 : static_cast<std::size_t>(selected) + 1;
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), chosen);
    }
    std::vector<std::uint32_t> chances = Chances(entries);
    // The index of the new or changed entry is passed along so that the adjustment can tell it
    // from the others. It works on a copy of the chances, which is then written back entry by
    // entry.
    NormalizeDropChances(chances, at);
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].chance = chances[i];
    ShowValues();
    // Must come after ShowValues, which replaces the nodes and with them the old selection.
    SelectEntry(static_cast<int>(at));
}

// Removes the selected entry and leaves the chances of the others as they are.
void RandomObjectPage::RemoveEntry() {
    const int selected = SelectedEntry();
    if (selected < 0) return;
    std::vector<RandomChoice>& entries = record_.settings.randomList;
    entries.erase(entries.begin() + selected);
    ShowValues();
    // Selects the entry that moved into the gap, or the new last one: removing index 2 of three
    // selects index 1. Pressing delete repeatedly thus keeps removing entries.
    if (!entries.empty()) SelectEntry(std::min(selected, static_cast<int>(entries.size()) - 1));
}

// Hands the document to the group editor together with a callback that refreshes this page.
// Without a document or an installed editor, nothing happens.
void RandomObjectPage::EditGroups() {
    MapDocument* const document = dialog_.Workspace().GetDocument();
    if (document == nullptr || !dialog_.GroupEditor()) return;
    dialog_.GroupEditor()(*document, [this] { GroupsEdited(); });
}

void RandomObjectPage::GroupsEdited() {
    // The document is looked up again here instead of being captured when the editor was opened.
    MapDocument* const document = dialog_.Workspace().GetDocument();
    if (document == nullptr) return;
    // The reference in record_ is validated against the edited groups before the selectors are
    // rebuilt, because ShowValues reads it at the end.
    if (placeholder_ != kMixed)
        ValidatePlaceholderReference(document->Info(), dialog_.Codes().front(), record_.settings);
    FillGroups();
    FillPositions();
    ShowValues();
}

// Turns control ids into offsets from the page's base and routes them. Without controls there is
// nothing to act on, so events are dropped.
void RandomObjectPage::OnControlEvent(const tk::WidgetEvent& event) {
    if (mode_ == nullptr) return;
    const int offset = event.controlId - IdBase();
    if (event.kind == tk::kEventChanged) {
        if (offset == kMode) UpdateVisibility();
        // A different group has different columns, so the positions have to be rebuilt along with
        // it.
        if (offset == kGroup) FillPositions();
        if (offset == kList) UpdateButtons();
    }
    // Activating a line does the same as the edit button, as the delete key below does the same as
    // the remove button.
    if (offset == kList && (event.kind == tk::kEventItemActivated || event.kind == tk::kEventNodeActivated))
        ChooseEntry(true);
    if (offset == kList && event.kind == kEventDeleteKey) RemoveEntry();
    if (event.kind == tk::kEventClick) {
        if (offset == kEditGroups) EditGroups();
        if (offset == kAdd) ChooseEntry(false);
        if (offset == kRemove) RemoveEntry();
        if (offset == kEdit) ChooseEntry(true);
    }
}

}  // namespace tessera
