/*
 * Fills two choosers, each a combo box above a list box, from the upgrade and ability data tables.
 * A change in the combo box leads to a refill, which empties the list box and reads the whole
 * table again for the rows that match. Beside each list box a vector is filled in the same order,
 * so the row number the box reports is also the index into that vector; the two must change
 * together. The caller passes its window's events to OnControlEvent, and the return value tells it
 * whether the event was used here.
 */
#include "editor/app/type_choice_lists.h"

#include <algorithm>
#include <string>

#include "base/code_sorting.h"
#include "base/text_utilities.h"
#include "editor/app/menu_builder.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/field_meta_table.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kSelectorHeight = 20;
// Measured from the top of the selector: 20 pixels of selector and a gap of 5.
constexpr int kListBelow = 25;
constexpr int kSelectorWidth = 100;
// An upgrade has at most this many levels.
constexpr int kLevelLimit = 100;
constexpr const char* kItemAbilityRace = "relics";
constexpr const char* kCategoryKeys[3] = {"ABILITY_LIST_HERO", "ABILITY_LIST_UNIT", "ABILITY_LIST_ITEM"};
constexpr const char* kRaceGroupKeys[kUpgradeRaceEntries] = {
    "OBJECT_EDITOR_GROUP_0", "OBJECT_EDITOR_GROUP_1", "OBJECT_EDITOR_GROUP_2", "OBJECT_EDITOR_GROUP_3"};

// The buffer starts zeroed, so the result is an empty string if the table writes no name.
std::string Name(const ObjectDataTable& table, const TypeCode code) {
    char text[kFieldTextSize] = {};
    table.GetName(code, text, sizeof text);
    return text;
}

}  // namespace

// --- Upgrades -----------------------------------------------------------------------------------

UpgradeList::UpgradeList(tk::WidgetWindow& parent, const int x, const int y, const int width,
                         const int height, const int baseId) {
    race_ = parent.Create<tk::WidgetComboBox>(baseId, 0u);
    race_->SetPosition(x, y);
    // The selector is never wider than 100 pixels but shrinks with a narrow area: width 240 gives
    // 100, width 80 gives 80. The list takes the full width.
    race_->SetSize(std::min(width, kSelectorWidth), kSelectorHeight);
    list_ = parent.Create<tk::WidgetListBox>(baseId + 1, 0u);
    list_->SetPosition(x, y + kListBelow);
    list_->SetSize(width, height - kListBelow);
    for (int entry = 0; entry < kUpgradeRaceEntries; ++entry)
        race_->AddItem(ResolveMenuText(kRaceGroupKeys[entry]), entry);
    // Refill reads the race from the selector, so an entry has to be selected before the first
    // fill.
    race_->SetValue(0);
    Refill();
}

// The window is reached through the controls themselves, so the window and both controls must
// still exist when the list is destroyed.
UpgradeList::~UpgradeList() {
    race_->Window().DestroyChild(race_);
    list_->Window().DestroyChild(list_);
}

void UpgradeList::Place(const int x, const int y, const int width, const int height) {
    race_->SetPosition(x, y);
    race_->SetSize(std::min(width, kSelectorWidth), kSelectorHeight);
    list_->SetPosition(x, y + kListBelow);
    list_->SetSize(width, height - kListBelow);
}

void UpgradeList::SetOneLevelOnly(const bool flag) {
    if (flag == oneLevelOnly_) return;
    oneLevelOnly_ = flag;
    Refill();
}

// The race is the number stored with the entry, not the entry's position. Without a selected entry
// the result is -1.
int UpgradeList::GetSelectedRace() const {
    const int entry = race_->GetValue();
    return entry >= 0 ? static_cast<int>(race_->ItemData(entry)) : -1;
}

// A race the selector doesn't offer changes nothing: selection and list stay as they are.
void UpgradeList::SelectRace(const int race) {
    for (int entry = 0; entry < race_->Count(); ++entry) {
        if (race_->ItemData(entry) != race) continue;
        race_->SetValue(entry);
        Refill();
        return;
    }
}

// Rebuilds the rows for the selected race. The list is emptied before the table is checked, so
// without a table it stays empty and holds no rows of an earlier fill.
void UpgradeList::Refill() {
    list_->Clear();
    items_.clear();
    const UpgradeDataTable* const table = GetUpgradeTypeDataTable();
    const int race = GetSelectedRace();
    if (table == nullptr) return;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        const TypeCode code = table->GetCodeAt(row);
        if (code == 0 || table->GetRaceIndex(code) != race) continue;
        // Level 0 is listed without a check, so an upgrade has at least one row. The loop then
        // counts on while the table has a key for the next level: keys for 1 and 2 but not 3 end
        // with levels = 3, which gives rows for levels 0, 1 and 2.
        int levels = 1;
        if (!oneLevelOnly_) {
            while (levels < kLevelLimit && table->HasLevelKey(code, levels)) ++levels;
        }
        for (int level = 0; level < levels; ++level) {
            char name[kFieldTextSize] = {};
            table->GetName(code, level, name, sizeof name);
            // The item data holds just the code, which is the same for all levels of an upgrade.
            // The level can be told only from items_, so both lines must run once per row.
            list_->AddItem(name, static_cast<std::intptr_t>(code));
            items_.emplace_back(code, level);
        }
    }
}

void UpgradeList::SelectUpgrade(const TypeCode code, const int level) {
    const UpgradeDataTable* const table = GetUpgradeTypeDataTable();
    // The race has to change first, because items_ holds the rows of one race only. The comparison
    // avoids a second fill when the race is already shown.
    if (table != nullptr && table->HasCode(code, 0) && table->GetRaceIndex(code) != GetSelectedRace())
        SelectRace(table->GetRaceIndex(code));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Code and level must both match. With one level per upgrade only level 0 is listed, so
        // asking for level 2 then ends with nothing selected.
        if (items_[i] == std::make_pair(code, level)) {
            list_->SetValue(static_cast<int>(i));
            return;
        }
    }
    list_->SetValue(-1);
}

TypeCode UpgradeList::GetSelectedCode() const {
    const int row = list_->GetValue();
    return row >= 0 && row < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(row)].first
                                                             : 0;
}

int UpgradeList::GetSelectedLevel() const {
    const int row = list_->GetValue();
    return row >= 0 && row < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(row)].second
                                                             : -1;
}

bool UpgradeList::OnControlEvent(const tk::WidgetEvent& event) {
    // Only the selector is handled here. A change in the list box returns false and is left to the
    // caller.
    if (event.controlId != race_->Id() || event.kind != tk::kEventChanged) return false;
    Refill();
    return true;
}

// --- Abilities ----------------------------------------------------------------------------------

int AbilityCategory(const AbilityDataTable& table, const TypeCode code) {
    // This test comes first, so a code with the flag set is 0 even when its race text is the item
    // one.
    if (table.GetBoolField2(code)) return 0;
    char race[kFieldTextSize] = {};
    table.GetStringField4(code, race, sizeof race);
    return TextEquals(race, kItemAbilityRace, false) ? 2 : 1;
}

AbilityList::AbilityList(tk::WidgetWindow& parent, const int x, const int y, const int width,
                         const int height, const int baseId) {
    category_ = parent.Create<tk::WidgetComboBox>(baseId, 0u);
    category_->SetPosition(x, y);
    category_->SetSize(std::min(width, kSelectorWidth), kSelectorHeight);
    list_ = parent.Create<tk::WidgetListBox>(baseId + 1, 64u);
    list_->SetPosition(x, y + kListBelow);
    list_->SetSize(width, height - kListBelow);
    FillCategories();
    Refill();
}

AbilityList::~AbilityList() {
    category_->Window().DestroyChild(category_);
    list_->Window().DestroyChild(list_);
}

void AbilityList::Place(const int x, const int y, const int width, const int height) {
    category_->SetPosition(x, y);
    category_->SetSize(std::min(width, kSelectorWidth), kSelectorHeight);
    list_->SetPosition(x, y + kListBelow);
    list_->SetSize(width, height - kListBelow);
}

// Position in the selector and category number differ once a category is left out: with hero off,
// categories_ is {1, 2} and entry 0 stands for category 1. Code that reads the selector must go
// through categories_.
void AbilityList::FillCategories() {
    category_->Clear();
    categories_.clear();
    for (int c = 0; c < 3; ++c) {
        if (c == 0 ? !hero_ : !unitAndItem_) continue;
        categories_.push_back(c);
        category_->AddItem(ResolveMenuText(kCategoryKeys[c]), c);
    }
}

void AbilityList::SetIncludeAll(const bool flag) {
    if (flag == includeAll_) return;
    includeAll_ = flag;
    Refill();
}

void AbilityList::SetCategories(const bool hero, const bool unitAndItem) {
    if (hero == hero_ && unitAndItem == unitAndItem_) return;
    hero_ = hero;
    unitAndItem_ = unitAndItem;
    // The selector is rebuilt before the list, since Refill looks up its entry in the new
    // categories_.
    FillCategories();
    Refill();
}

void AbilityList::Refill() {
    // Drawing is off while the rows change. There is no early return below, so it is turned on
    // again on each path, also when the table is absent.
    list_->SetRedraw(false);
    list_->Clear();
    codes_.clear();
    const AbilityDataTable* const table = GetAbilityDataTable();
    const int entry = category_->GetValue();
    if (table != nullptr && entry >= 0 && entry < static_cast<int>(categories_.size())) {
        const int category = categories_[static_cast<std::size_t>(entry)];
        for (int row = 0; row < table->GetRowCount(); ++row) {
            const TypeCode code = table->GetCodeAt(row);
            if (code == 0 || (!includeAll_ && table->GetIntField1(code) <= 0)) continue;
            if (AbilityCategory(*table, code) == category) codes_.push_back(code);
        }
        // Sorting comes before the rows are added, so that codes_ and the list box share one
        // order. Sorting codes_ later would make GetSelectedCode return the wrong ability.
        SortAbilityCodes(codes_.data(), codes_.size());
        for (const TypeCode code : codes_)
            list_->AddItem(Name(*table, code), static_cast<std::intptr_t>(code));
    }
    list_->SetRedraw(true);
}

void AbilityList::SelectAbility(const TypeCode code) {
    const AbilityDataTable* const table = GetAbilityDataTable();
    if (table == nullptr) return;
    // Finds the position of the category in the selector. If it isn't offered, the selection is
    // cleared and the selector keeps its category.
    const auto offered = std::find(categories_.begin(), categories_.end(), AbilityCategory(*table, code));
    if (offered == categories_.end()) {
        list_->SetValue(-1);
        return;
    }
    const int entry = static_cast<int>(offered - categories_.begin());
    if (entry != category_->GetValue()) {
        category_->SetValue(entry);
        Refill();
    }
    // Searched after a possible refill, as codes_ holds the chosen category only. An ability left
    // out for having no levels isn't found and clears the selection.
    const auto row = std::find(codes_.begin(), codes_.end(), code);
    list_->SetValue(row != codes_.end() ? static_cast<int>(row - codes_.begin()) : -1);
}

TypeCode AbilityList::GetSelectedCode() const {
    const int row = list_->GetValue();
    return row >= 0 && row < static_cast<int>(codes_.size()) ? codes_[static_cast<std::size_t>(row)] : 0;
}

bool AbilityList::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.kind != tk::kEventChanged) return false;
    if (event.controlId == category_->Id()) {
        // The refill runs before the callback, so the callback already sees the rows of the new
        // category. A change in the list box needs no refill but calls it too.
        Refill();
    } else if (event.controlId != list_->Id()) {
        return false;
    }
    if (selected_) selected_();
    return true;
}

}  // namespace tessera
