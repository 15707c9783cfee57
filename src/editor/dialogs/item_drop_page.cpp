/*
 * Edits sets of item drops as a two-level tree, with the sets as roots and their entries as
 * children. The edits change record_.settings.dropSets directly and then call ShowValues, which
 * rebuilds the whole tree; SelectEntry afterwards restores a selection, because the old nodes are
 * gone. Nodes carry their set and entry packed by Word, and Selected unpacks them for every
 * command. Adding or editing an entry runs in two halves, ChooseEntry before the chooser opens and
 * TakeChoice when it is accepted. loaded_ separates known sets from the mixed state, and eventsOn_
 * mutes the tree while it is rebuilt.
 */
#include "editor/dialogs/item_drop_page.h"

#include <algorithm>
#include <string>

#include "editor/app/layout_profile.h"
#include "editor/dialogs/drop_chances.h"
#include "editor/dialogs/object_properties_dialog.h"
#include "editor/dialogs/placed_type_facts.h"
#include "editor/dialogs/value_pages.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr std::size_t kNameSize = 260;
// The list's report of the delete key (the toolkit has no kind of its own for it yet).
constexpr std::int32_t kEventDeleteKey = 11;
// Both tables follow the order of the control offsets from kNewSet on, as CreateControls uses one
// index for the id, the layout key and the text.
constexpr const char* kButtonKeys[5] = {"ItemDropNewSet", "ItemDropDeleteSet", "ItemDropNewEntry",
                                        "ItemDropDeleteEntry", "ItemDropEditEntry"};
constexpr const char* kButtonTexts[5] = {"PROPERTIES_NEW_SET", "PROPERTIES_DELETE_SET", "PROPERTIES_NEW_ITEM",
                                         "PROPERTIES_DELETE_ITEM", "PROPERTIES_EDIT_ITEM"};

// The set goes in the high 16 bits and the entry in the low 16: set 2, entry 3 gives 0x20003. An
// entry index has to stay below 0x10000 and differ from kSetItem, which marks the set's own node.
std::intptr_t Word(const int set, const std::uint32_t entry) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(set) << 16) | (entry & 0xffffu));
}

// Keeps the entries' order, so TakeChoice can write the rescaled chances back by index.
std::vector<std::uint32_t> Chances(const ItemDropSet& set) {
    std::vector<std::uint32_t> chances;
    for (const ItemDropEntry& entry : set) chances.push_back(entry.chance);
    return chances;
}

}  // namespace

bool ItemDropPage::AppliesTo(const TypeCode code) const {
    const int kind = GetPlacedCodeKind(code);
    if (kind != kPlacedUnit && kind != kPlacedBuilding) return false;
    // These two placeholders are accepted outright; other random placeholders are refused before
    // the type's own facts are asked.
    if (code == kRandomUnitCode || code == kRandomBuildingCode) return true;
    return !IsRandomPlaceholderCode(code) && placed_type_facts::CanCarryDrops(code);
}

int ItemDropPage::CreateControls(const PageLayout& layout) {
    title_ = MakePageLabel(window_, layout, "ItemDropTitle", PropertiesText("PROPERTIES_ITEM_DROPS"));
    list_ = window_.Create<tk::WidgetTreeView>(IdBase() + kList, 0u);
    PlacePageControl(*list_, layout, "ItemDropList");
    for (int i = 0; i < 5; ++i) {
        buttons_[i] = window_.Create<tk::WidgetButton>(IdBase() + kNewSet + i, 0u);
        PlacePageControl(*buttons_[i], layout, kButtonKeys[i]);
        buttons_[i]->SetText(PropertiesText(kButtonTexts[i]));
    }
    // Has to precede UpdateButtons: with nothing loaded Selected fails, so only the new set button
    // starts enabled.
    loaded_ = false;
    UpdateButtons();
    return layout.areaBottom - layout.areaTop;
}

void ItemDropPage::DestroyControls() {
    Destroy(title_);
    Destroy(list_);
    for (tk::WidgetButton*& button : buttons_) Destroy(button);
}

void ItemDropPage::UpdateVisibility() {
    ShowControl(title_);
    ShowControl(list_);
    for (tk::WidgetButton* const button : buttons_) ShowControl(button);
}

tk::WidgetButton* ItemDropPage::Button(const int offset) const {
    return offset >= kNewSet && offset <= kEditEntry ? buttons_[offset - kNewSet] : nullptr;
}

// Gives the selected set and entry, with entry -1 for the set's own node. The results count only
// when it returns true. The loaded_ test matters because the mixed row's data is 0, which would
// otherwise read as set 0, entry 0. Only the set is checked against the sets' size; the entry
// relies on the tree being rebuilt after each edit.
bool ItemDropPage::Selected(int& set, int& entry) const {
    if (list_ == nullptr || !loaded_ || list_->CurrentNode() == tk::kNoNode) return false;
    const auto word = static_cast<std::uint32_t>(list_->NodeData(list_->CurrentNode()));
    set = static_cast<int>(word >> 16);
    entry = (word & 0xffffu) == kSetItem ? -1 : static_cast<int>(word & 0xffffu);
    return static_cast<std::size_t>(set) < Sets().size();
}

void ItemDropPage::UpdateButtons() {
    if (list_ == nullptr) return;
    int set = 0;
    int entry = 0;
    const bool selected = Selected(set, entry);
    // The selected test comes first, as set is a valid index only when it holds.
    const bool room = selected && Sets()[static_cast<std::size_t>(set)].size() < kMaxEntries;
    // The - 1 gives the same index as Button's offset - kNewSet only while kNewSet is 1.
    buttons_[kNewSet - 1]->SetEnabled(true);
    buttons_[kDeleteSet - 1]->SetEnabled(selected && entry < 0);
    buttons_[kNewEntry - 1]->SetEnabled(room);
    buttons_[kDeleteEntry - 1]->SetEnabled(selected && entry >= 0);
    buttons_[kEditEntry - 1]->SetEnabled(selected && entry >= 0);
}

void ItemDropPage::ShowValues() {
    if (list_ == nullptr) return;
    // Rebuilding moves the selection, and OnControlEvent ignores what the list reports meanwhile.
    // That is why UpdateButtons is called by hand before events are let through again.
    eventsOn_ = false;
    list_->SetRedraw(false);
    list_->DeleteAll();
    if (loaded_) {
        tk::TreeNode first = tk::kNoNode;
        const auto& sets = Sets();
        for (std::size_t i = 0; i < sets.size(); ++i) {
            // Inserted without text, because the total in its label is known only after the
            // entries are added. Chances of 60 and 25 in the first set give a label with number 1
            // and total 85.
            const tk::TreeNode setNode =
                list_->Insert(tk::kNoNode, tk::kInsertLast, "", 0, Word(static_cast<int>(i), kSetItem));
            if (first == tk::kNoNode) first = setNode;
            std::uint32_t sum = 0;
            for (std::size_t j = 0; j < sets[i].size(); ++j) {
                char name[kNameSize] = {};
                GetPlacedCodeName(sets[i][j].item, name, sizeof name);
                list_->Insert(setNode, tk::kInsertLast, std::to_string(sets[i][j].chance) + "% " + name, 0,
                              Word(static_cast<int>(i), static_cast<std::uint32_t>(j)));
                sum += sets[i][j].chance;
            }
            list_->SetNodeText(setNode, PropertiesText("PROPERTIES_SET") + " " + std::to_string(i + 1) +
                                            " (" + PropertiesText("PROPERTIES_TOTAL") + " " +
                                            std::to_string(sum) + ")");
            list_->Expand(setNode, true);
        }
        if (first != tk::kNoNode) list_->Select(first);
    } else {
        list_->Insert(tk::kNoNode, tk::kInsertLast, PropertiesText("PROPERTIES_VARIOUS"), 0, 0);
    }
    list_->SetRedraw(true);
    UpdateButtons();
    eventsOn_ = true;
}

// Finds the node by its packed word rather than by a kept handle, since handles do not survive
// ShowValues. When no node matches, the selection stays as it was.
void ItemDropPage::SelectEntry(const int set, const int entry, const bool edit) {
    if (list_ == nullptr) return;
    const std::intptr_t wanted = Word(set, entry < 0 ? kSetItem : static_cast<std::uint32_t>(entry));
    for (const tk::TreeNode root : list_->Children(tk::kNoNode)) {
        std::vector<tk::TreeNode> nodes{root};
        const auto& children = list_->Children(root);
        nodes.insert(nodes.end(), children.begin(), children.end());
        for (const tk::TreeNode node : nodes) {
            if (list_->NodeData(node) != wanted) continue;
            list_->Select(node);
            list_->SetFocus();
            UpdateButtons();
            if (edit) ChooseEntry(true);
            return;
        }
    }
}

void ItemDropPage::OnControlEvent(const tk::WidgetEvent& event) {
    if (!eventsOn_ || list_ == nullptr) return;
    const int offset = event.controlId - IdBase();
    int set = 0;
    int entry = 0;
    switch (offset) {
        case kList:
            if (event.kind == tk::kEventChanged) UpdateButtons();
            // The delete key acts on what is selected: a set's node removes the whole set, an
            // entry's node just that entry.
            if (event.kind == kEventDeleteKey && Selected(set, entry)) {
                if (entry < 0) {
                    DeleteSet();
                } else {
                    DeleteEntry();
                }
            }
            // Activating a set's node does nothing here, as ChooseEntry refuses to edit without an
            // entry.
            if (event.kind == tk::kEventItemActivated || event.kind == tk::kEventNodeActivated)
                ChooseEntry(true);
            break;
        case kNewSet:
            NewSet();
            break;
        case kDeleteSet:
            DeleteSet();
            break;
        case kNewEntry:
            ChooseEntry(false);
            break;
        case kDeleteEntry:
            DeleteEntry();
            break;
        case kEditEntry:
            ChooseEntry(true);
            break;
        default:
            break;
    }
}

void ItemDropPage::NewSet() {
    if (!loaded_) record_.settings.dropSets.clear();
    record_.settings.dropSets.emplace_back();
    // Set before ShowValues, which would otherwise draw the mixed row. From the mixed state this
    // leaves exactly one empty set as the new value.
    loaded_ = true;
    ShowValues();
    SelectEntry(static_cast<int>(Sets().size()) - 1, -1, false);
}

void ItemDropPage::DeleteSet() {
    int set = 0;
    int entry = 0;
    if (!Selected(set, entry) || entry >= 0) return;
    auto& sets = record_.settings.dropSets;
    sets.erase(sets.begin() + set);
    ShowValues();
    // Selects the set that moved into the gap, or the new last one: of three sets, deleting index
    // 2 selects 1, and deleting index 0 selects 0 again. Deleting the last remaining set leaves
    // loaded_ true, so no sets is then a known value and not the mixed state.
    if (!sets.empty()) SelectEntry(std::min(set, static_cast<int>(sets.size()) - 1), -1, false);
    UpdateButtons();
}

void ItemDropPage::ChooseEntry(const bool edit) {
    int set = 0;
    int entry = 0;
    // A new entry needs only a selected set, while an edit needs a selected entry. In the mixed
    // state Selected fails, so a set has to be made first.
    if (!Selected(set, entry) || (edit && entry < 0) || !dialog_.Chooser() || dialog_.ChooserOpen()) return;
    const ItemDropSet& items = record_.settings.dropSets[static_cast<std::size_t>(set)];
    if (!edit && items.size() >= kMaxEntries) return;
    ItemChoice preset;
    if (edit) {
        preset = {items[static_cast<std::size_t>(entry)].item, items[static_cast<std::size_t>(entry)].chance};
    } else {
        // The offer fills the set up to 100: with 60 and 25 present it is 15.
        preset.weight = DefaultDropChance(Chances(items));
    }
    // Only edit is captured, not the indices or the items reference, because the sets can change
    // before the chooser closes. The page has to outlive the chooser, as the callback holds this.
    dialog_.Chooser()(true, preset, [this, edit](const ItemChoice& choice) { TakeChoice(edit, choice); });
}

void ItemDropPage::TakeChoice(const bool edit, const ItemChoice& choice) {
    // The list's selection as the chooser closes names the set and the entry.
    int set = 0;
    int entry = 0;
    if (!Selected(set, entry) || (edit && entry < 0)) return;
    ItemDropSet& items = record_.settings.dropSets[static_cast<std::size_t>(set)];
    // Checked again, since the selected set may be another one by now or may have grown since
    // ChooseEntry looked.
    if (!edit && items.size() >= kMaxEntries) return;
    const ItemDropEntry chosen{choice.item, choice.weight};
    std::size_t at = 0;
    if (edit) {
        at = static_cast<std::size_t>(entry);
        items[at] = chosen;
    } else {
        // After the selected entry; first under the set's own item.
        at = entry < 0 ? 0 : static_cast<std::size_t>(entry) + 1;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), chosen);
    }
    std::vector<std::uint32_t> chances = Chances(items);
    // The chosen entry is the fixed one and keeps its chance while the others give way. With 60
    // and 40 in the set, entry 0 selected and a new chance of 50, at is 1 and {60, 50, 40} becomes
    // {30, 50, 20}.
    NormalizeDropChances(chances, at);
    for (std::size_t i = 0; i < items.size(); ++i) items[i].chance = chances[i];
    ShowValues();
    SelectEntry(set, static_cast<int>(at), false);
}

void ItemDropPage::DeleteEntry() {
    int set = 0;
    int entry = 0;
    if (!Selected(set, entry) || entry < 0) return;
    ItemDropSet& items = record_.settings.dropSets[static_cast<std::size_t>(set)];
    // The remaining chances are not rescaled: taking the 20 out of {30, 50, 20} leaves a total of
    // 80, and the next new entry is offered 20.
    items.erase(items.begin() + entry);
    ShowValues();
    SelectEntry(set, items.empty() ? -1 : std::min(entry, static_cast<int>(items.size()) - 1), false);
}

// Sets and entries are compared position by position, so the same drops in another order count as
// different, unlike the slots of the inventory page.
bool ItemDropPage::SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const {
    const auto& first = a.settings.dropSets;
    const auto& second = b.settings.dropSets;
    if (first.size() != second.size()) return false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i].size() != second[i].size()) return false;
        for (std::size_t j = 0; j < first[i].size(); ++j) {
            if (first[i][j].item != second[i][j].item || first[i][j].chance != second[i][j].chance)
                return false;
        }
    }
    return true;
}

void ItemDropPage::MarkMixed() {
    record_.settings.dropSets.clear();
    // Cleared before ShowValues, so that it draws the single mixed row instead of an empty tree.
    loaded_ = false;
    ShowValues();
}

void ItemDropPage::Store(PlacedObjectProperties& record) const {
    // The sets are copied whole and nothing is read from the tree, as each edit has already
    // reached record_. In the mixed state the copy is empty.
    record.settings.dropSets = record_.settings.dropSets;
}

}  // namespace tessera
