/*
 * Shows the types of one race at a time and keeps a selection for each race as the user moves
 * between them. The selector's row indexes raceValues_, while each list row carries its type code
 * as item data. Every change of race ends in Refill, which stores the old selection, rebuilds the
 * rows sorted by name and picks what to select. listedRace_ is the race whose rows are really in
 * the list, and it can lag behind the selector while refills are frozen.
 */
#include "editor/app/palettes/object_type_list.h"

#include <algorithm>
#include <string>

#include "editor/app/palettes/palette_panel.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/item_data_table.h"
#include "objectdata/unit_data_table.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/widget_window.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr std::int32_t kRaces[] = {0, 1, 2, 3, 5};
constexpr std::size_t kNameSize = 256;

std::string RaceText(const std::int32_t race) {
    return PaletteText(("PALETTE_RACE_" + std::to_string(race)).c_str());
}

// GetName's result is not needed: the buffer starts out empty, so a missing table or name leaves
// it empty and the code's own text is used.
template <typename Table>
std::string TypeName(const Table* const table, const TypeCode code) {
    char text[kNameSize] = {};
    if (table != nullptr) table->GetName(code, text, sizeof text);
    if (text[0] == '\0') CodeToString(code, text);
    return text;
}

}  // namespace

ObjectTypeList::ObjectTypeList(tk::WidgetWindow& window, const int raceId, const int listId,
                               const bool itemsAllowed)
    : window_(window) {
    race_ = window_.Create<tk::WidgetComboBox>(raceId, 0u);
    list_ = window_.Create<tk::WidgetListBox>(listId, 0u);
    raceValues_.assign(std::begin(kRaces), std::end(kRaces));
    if (itemsAllowed) raceValues_.push_back(kItemsRaceValue);
    for (const std::int32_t race : raceValues_) race_->AddItem(RaceText(race), race);
    // Row 0 is set before the handler exists, and the list stays empty until the first Refill.
    race_->SetValue(0);
    race_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        if (event.kind != tk::kEventChanged) return 0;
        Refill();
        // The callback may never have been set, and calling an empty std::function throws.
        if (selected_) selected_();
        return 1;
    });
    list_->SetNotifyHandler([this](const tk::WidgetEvent& event) {
        if (event.kind != tk::kEventChanged) return 0;
        if (selected_) selected_();
        return 1;
    });
}

ObjectTypeList::~ObjectTypeList() {
    window_.DestroyChild(race_);
    window_.DestroyChild(list_);
}

std::int32_t ObjectTypeList::CurrentRace() const {
    const int entry = race_->GetValue();
    return entry >= 0 && entry < static_cast<int>(raceValues_.size()) ? raceValues_[entry] : -1;
}

void ObjectTypeList::SelectRace(const std::int32_t race) {
    const auto found = std::find(raceValues_.begin(), raceValues_.end(), race);
    if (found == raceValues_.end()) return;
    const int entry = static_cast<int>(found - raceValues_.begin());
    // Both tests are needed. In a new object row 0 is already selected but listedRace_ is still
    // -1, so choosing the first race must still fill the list.
    if (entry == race_->GetValue() && listedRace_ == race) return;
    race_->SetValue(entry);
    Refill();
}

void ObjectTypeList::Freeze() {
    frozen_ = true;
}

void ObjectTypeList::Thaw() {
    frozen_ = false;
    if (pending_) Refill();
}

std::vector<TypeCode> PlaceableTypesOfRace(const std::int32_t race) {
    std::vector<TypeCode> codes;
    if (race == kItemsRaceValue) {
        if (const ItemDataTable* const items = GetItemDataTable()) {
            for (int n = 0; n < items->CountTypes(true); ++n) {
                if (const TypeCode code = items->GetCodeAt(n); code != 0) codes.push_back(code);
            }
        }
        return codes;
    }
    if (const UnitDataTable* const units = GetUnitDataTable()) {
        for (int n = 0; n < units->CountTypes(true); ++n) {
            const TypeCode code = units->GetCodeAt(n);
            // Items ignore race altogether, while units are kept only when their race index
            // matches exactly.
            if (code != 0 && units->GetRaceIndex(code) == race) codes.push_back(code);
        }
    }
    return codes;
}

// The selection is settled in steps: the type remembered for this race, then any type remembered
// under another race that is also listed here, then the first row. Coming from race 0 with type X
// to a race never shown before, X is tried first, and if it is missing the first row is taken.
void ObjectTypeList::Refill() {
    if (frozen_) {
        pending_ = true;
        return;
    }
    pending_ = false;
    ++refills_;
    // What was chosen under the race listed so far comes back when that race is shown again.
    if (listedRace_ != -1) remembered_[listedRace_] = SelectedCode();
    const std::int32_t race = CurrentRace();
    // An empty selection is carried over to the next race on purpose of this flag, but the very
    // first fill counts as selected and so ends on a real row. It must be read before Clear.
    const bool anythingSelected = listedRace_ == -1 || SelectedCode() != 0;
    list_->SetRedraw(false);
    list_->Clear();
    std::vector<std::pair<std::string, TypeCode>> rows;
    for (const TypeCode code : PlaceableTypesOfRace(race)) {
        rows.emplace_back(
            race == kItemsRaceValue ? TypeName(GetItemDataTable(), code) : TypeName(GetUnitDataTable(), code),
            code);
    }
    // Pairs compare by name first and by code second, so types of the same name keep a fixed
    // order.
    std::stable_sort(rows.begin(), rows.end());
    for (const auto& [name, code] : rows) list_->AddItem(name, static_cast<std::intptr_t>(code));
    listedRace_ = race;
    list_->SetRedraw(true);
    if (!anythingSelected) return;
    const auto own = remembered_.find(race);
    if (own != remembered_.end() && own->second != 0 && FindAndSelect(own->second)) return;
    for (const auto& [other, code] : remembered_) {
        if (code != 0 && FindAndSelect(code)) return;
    }
    SelectFirst();
}

TypeCode ObjectTypeList::SelectedCode() const {
    const int row = list_->GetValue();
    return row >= 0 ? static_cast<TypeCode>(list_->ItemData(row)) : 0;
}

// A failed search also clears the selection, which Refill relies on when it tries one remembered
// code after another.
bool ObjectTypeList::FindAndSelect(const TypeCode code) {
    for (int row = 0; row < list_->Count(); ++row) {
        if (static_cast<TypeCode>(list_->ItemData(row)) == code) {
            list_->SetValue(row);
            return true;
        }
    }
    list_->SetValue(tk::kNoSelection);
    return false;
}

// A code with a valid race index is taken as a unit before the items are asked. If its race has no
// entry, for instance an item where items are not allowed, this returns false and leaves the
// selection untouched. While frozen, the search still runs over the old rows.
bool ObjectTypeList::SelectType(const TypeCode code) {
    const ItemDataTable* const items = GetItemDataTable();
    const UnitDataTable* const units = GetUnitDataTable();
    std::int32_t race = -1;
    if (units != nullptr && units->GetRaceIndex(code) >= 0) {
        race = units->GetRaceIndex(code);
    } else if (items != nullptr && items->HasType(code, true)) {
        race = kItemsRaceValue;
    }
    if (std::find(raceValues_.begin(), raceValues_.end(), race) == raceValues_.end()) return false;
    SelectRace(race);
    return FindAndSelect(code);
}

void ObjectTypeList::SelectNothing() {
    list_->SetValue(tk::kNoSelection);
}

// An empty list gets no selection, as row 0 would not exist.
void ObjectTypeList::SelectFirst() {
    list_->SetValue(list_->Count() > 0 ? 0 : tk::kNoSelection);
}

// The selector takes 18 and a gap of 7, so a height of 300 leaves 275 for the list. Heights below
// 25 give it 0, not a negative size.
void ObjectTypeList::Place(const int x, const int y, const int width, const int height) {
    race_->SetPosition(x, y);
    race_->SetSize(std::min(width, 150), 18);
    list_->SetPosition(x, y + 25);
    list_->SetSize(std::max(0, width), std::max(0, height - 25));
}

void ObjectTypeList::Show(const bool shown) {
    race_->SetVisible(shown);
    list_->SetVisible(shown);
}

}  // namespace tessera
