/*
 * Builds one row of controls per ability when a single unit type is selected, and moves ability
 * settings between those rows and the property records. CreateControls makes the rows, ShowValues
 * and MarkMixed fill them, and Store writes them back. A row's index in rows_ also gives its
 * control ids and is what its level field hands to Rebalance, so rows keep their order until
 * DestroyControls clears them. A change of hero level or skill level runs through Rebalance, which
 * ends in UpdateCheckBoxes.
 */
#include "editor/dialogs/ability_page.h"

#include <algorithm>

#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/object_properties_dialog.h"
#include "editor/dialogs/placed_type_facts.h"
#include "editor/dialogs/value_pages.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "world/placed/unit_layer.h"

namespace tessera {

namespace tk = platform::toolkit;
namespace facts = placed_type_facts;

namespace {

constexpr std::size_t kTextSize = 1024;
// Hero levels below these cap a skill at two levels and at one.
constexpr std::int32_t kTwoLevelsBelow = 5;
constexpr std::int32_t kOneLevelBelow = 3;

// An absent, empty or invalid level field counts as 0, so rows without a level add nothing to the
// sum in Rebalance.
std::int32_t LevelOf(const AbilityPage::Row& row) {
    return row.level != nullptr && row.level->IsValid(false) ? row.level->GetIntValue() : 0;
}

}  // namespace

// A hero gets the page even when its type lists no abilities; another unit needs at least one.
bool AbilityPage::AppliesTo(const TypeCode code) const {
    if (GetPlacedCodeKind(code) != kPlacedUnit || IsRandomPlaceholderCode(code)) return false;
    return facts::IsHero(code) || !facts::AbilitiesOf(code).empty();
}

// With several types selected no rows are made, only a notice, so HasValue stays false.
int AbilityPage::CreateControls(const PageLayout& layout) {
    const bool oneHero = layout.codes.size() == 1 && facts::IsHero(layout.codes.front());
    title_ = MakePageLabel(window_, layout, "AbilityTitle", PropertiesText("PROPERTIES_ABILITIES"));
    if (layout.codes.size() == 1) {
        std::vector<TypeCode> abilities = facts::AbilitiesOf(layout.codes.front());
        // Hero abilities first, then by their button's place.
        std::stable_sort(abilities.begin(), abilities.end(), [](const TypeCode a, const TypeCode b) {
            const bool heroA = facts::IsHeroAbility(a);
            const bool heroB = facts::IsHeroAbility(b);
            if (heroA != heroB) return heroA;
            return facts::ButtonOrder(a) < facts::ButtonOrder(b);
        });
        const int step = StringTable::GetInt(kPropertiesLayout, "AbilityRowHeight");
        int y = GetLayoutY(kPropertiesLayout, "AbilityRows");
        for (const TypeCode ability : abilities) {
            AddRow(layout, y, ability, oneHero);
            y += step;
        }
    } else {
        severalTypes_ =
            MakePageLabel(window_, layout, "AbilitySeveral", PropertiesText("PROPERTIES_SEVERAL_TYPES"));
    }
    // level_ outlives the controls, so a hero level set before the rows existed takes effect on
    // them here.
    SetLevel(level_);
    return layout.areaBottom - layout.areaTop;
}

void AbilityPage::AddRow(const PageLayout& layout, const int y, const TypeCode ability, const bool hero) {
    // The index is taken before the row is appended. Row 2, for example, uses id 1008 for its
    // icon, 1009 for its check box, and 1010 and 1011 for its level field.
    const int n = static_cast<int>(rows_.size());
    Row row;
    row.ability = ability;
    const PageLayout rowLayout{
        layout.x, layout.y + y, layout.areaTop, layout.areaLeft, layout.areaBottom, layout.areaRight, {}};
    row.icon = window_.Create<tk::WidgetBitmapButton>(RowId(n, 0), 0u);
    PlacePageControl(*row.icon, rowLayout, "AbilityIcon");
    const AbilityDataTable* const table = GetAbilityDataTable();
    // Both buffers start zeroed, so without a table the name is empty and no tooltip is set.
    char name[kTextSize] = {};
    char tooltip[kTextSize] = {};
    if (table != nullptr) {
        table->GetName(ability, name, sizeof name);
        table->GetTooltip(ability, tooltip, sizeof tooltip);
    }
    row.name = MakePageLabel(window_, rowLayout, "AbilityName", name);
    if (tooltip[0] != '\0') {
        row.icon->SetTooltip(tooltip);
        row.name->SetTooltip(tooltip);
    }
    if (facts::HasOnOffCommand(ability)) {
        row.check = window_.Create<tk::WidgetCheckBox>(RowId(n, 1), 0u);
        PlacePageControl(*row.check, rowLayout, "AbilityCheck");
        // The third state is what MarkMixed shows for units that differ; Store skips a box in that
        // state.
        row.check->SetThreeState(true);
    } else {
        row.passive =
            MakePageLabel(window_, rowLayout, "AbilityPassive", PropertiesText("PROPERTIES_PASSIVE"));
    }
    if (hero && facts::IsHeroAbility(ability)) {
        row.level = std::make_unique<ValueField>(
            window_, rowLayout.x + GetLayoutX(kPropertiesLayout, "AbilityLevel"),
            rowLayout.y + GetLayoutY(kPropertiesLayout, "AbilityLevel"),
            GetLayoutWidth(kPropertiesLayout, "AbilityLevel"), RowId(n, 2), RowId(n, 3), 0);
        row.level->SetOptional(true);
        row.level->SetMinimum(0.0f);
        row.level->SetMaximum(static_cast<float>(facts::LevelCount(ability)));
        row.level->SetValue(0.0f);
        row.level->Show(false);
        // The callback captures the index, not the row: push_back may move the rows to other
        // memory, which would leave a reference dangling.
        row.level->SetChangeCallback([this, n] { Rebalance(n); });
    }
    rows_.push_back(std::move(row));
    UpdateCheckBoxes();
}

void AbilityPage::DestroyControls() {
    Destroy(title_);
    Destroy(severalTypes_);
    for (Row& row : rows_) {
        Destroy(row.icon);
        Destroy(row.name);
        Destroy(row.check);
        Destroy(row.passive);
        row.level.reset();
    }
    // Emptying the list makes the next CreateControls number its rows, and with them the control
    // ids, from 0 again.
    rows_.clear();
}

void AbilityPage::UpdateVisibility() {
    ShowControl(title_);
    ShowControl(severalTypes_);
    for (Row& row : rows_) {
        ShowControl(row.icon);
        ShowControl(row.name);
        ShowControl(row.check);
        ShowControl(row.passive);
        ShowValueField(row.level.get());
    }
}

void AbilityPage::SetLevel(const std::int32_t level) {
    level_ = level;
    for (Row& row : rows_) {
        if (row.level == nullptr) continue;
        const bool available = level >= facts::RequiredLevel(row.ability);
        // Locked skills are zeroed before Rebalance runs, so they take no share of the hero level.
        if (!available) row.level->SetValue(0.0f);
        row.level->SetEnabled(available);
        std::int32_t most = facts::LevelCount(row.ability);
        // Both caps apply in turn. A skill with three levels allows three at hero level 5, two at
        // level 4 and one at level 2.
        if (level < kTwoLevelsBelow) most = std::min(most, 2);
        if (level < kOneLevelBelow) most = std::min(most, 1);
        row.level->SetMaximum(static_cast<float>(most));
    }
    // No row was edited by hand here, so -1 leaves every row open to lowering.
    Rebalance(-1);
}

// Takes one level at a time from the highest other row, the later one on a tie. With hero level 5,
// levels 3, 2, 2 and row 0 changed, row 2 drops first, then row 1, giving 3, 1, 1. The loop ends
// because each turn lowers the sum or breaks.
void AbilityPage::Rebalance(const int changedRow) {
    std::vector<std::int32_t> levels;
    std::int32_t sum = 0;
    for (const Row& row : rows_) {
        levels.push_back(LevelOf(row));
        sum += levels.back();
    }
    bool lowered = false;
    while (sum > level_) {
        int pick = -1;
        for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
            if (i == changedRow || levels[static_cast<std::size_t>(i)] == 0) continue;
            if (pick < 0 || levels[static_cast<std::size_t>(i)] >= levels[static_cast<std::size_t>(pick)])
                pick = i;
        }
        // The edited row gives way only once the other rows are all at 0.
        if (pick < 0) pick = changedRow;
        if (pick < 0 || levels[static_cast<std::size_t>(pick)] == 0) break;
        --levels[static_cast<std::size_t>(pick)];
        --sum;
        lowered = true;
    }
    // Fields are written only after a reduction, so otherwise an empty field of differing units
    // stays empty.
    if (lowered) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i].level != nullptr) rows_[i].level->SetValue(static_cast<float>(levels[i]));
        }
    }
    UpdateCheckBoxes();
}

// A skill at level 0 cannot be switched on. Rows without a level field are left alone, since
// nothing has to be learnt there.
void AbilityPage::UpdateCheckBoxes() {
    for (Row& row : rows_) {
        if (row.check == nullptr || row.level == nullptr) continue;
        const bool learnt = LevelOf(row) > 0;
        if (!learnt) row.check->SetValue(tk::kUnchecked);
        row.check->SetEnabled(learnt);
    }
}

void AbilityPage::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.kind != tk::kEventChanged) return;
    for (std::size_t n = 0; n < rows_.size(); ++n) {
        Row& row = rows_[n];
        if (row.check == nullptr || event.controlId != RowId(static_cast<int>(n), 1)) continue;
        // Switching a box off leaves the others as they are, so no ability at all may be on.
        if (row.check->GetValue() != tk::kChecked) return;
        // Only one ability is switched on.
        for (Row& other : rows_) {
            if (&other != &row && other.check != nullptr) other.check->SetValue(tk::kUnchecked);
        }
        return;
    }
}

// Entries whose ability has no row are passed over, and rows without an entry keep what they show.
// The boxes are updated last because that step reads the levels just set.
void AbilityPage::ShowValues() {
    for (const PlacedAbility& entry : record_.settings.abilities) {
        for (Row& row : rows_) {
            if (row.ability != entry.code) continue;
            if (row.check != nullptr) row.check->SetValue(entry.enabled != 0 ? tk::kChecked : tk::kUnchecked);
            if (row.level != nullptr) row.level->SetValue(static_cast<float>(entry.level));
        }
    }
    UpdateCheckBoxes();
}

// The order of the entries does not matter. With equal sizes a search in one direction is enough
// as long as a list holds each code once, which Store preserves by looking for an entry before
// adding one.
bool AbilityPage::SameValues(const PlacedObjectProperties& a, const PlacedObjectProperties& b) const {
    const auto& first = a.settings.abilities;
    const auto& second = b.settings.abilities;
    if (first.size() != second.size()) return false;
    return std::all_of(first.begin(), first.end(), [&](const PlacedAbility& entry) {
        return std::any_of(second.begin(), second.end(), [&](const PlacedAbility& other) {
            return other.code == entry.code && other.enabled == entry.enabled && other.level == entry.level;
        });
    });
}

void AbilityPage::MarkMixed() {
    for (Row& row : rows_) {
        if (row.check != nullptr) row.check->SetValue(tk::kUndetermined);
        if (row.level != nullptr) row.level->ClearIfOptional();
    }
}

// Box and level are stored independently: an undetermined box or an empty level leaves that part
// of an existing entry untouched.
void AbilityPage::Store(PlacedObjectProperties& record) const {
    for (const Row& row : rows_) {
        const bool checkCounts = row.check != nullptr && row.check->IsDetermined();
        const bool levelCounts = row.level != nullptr && row.level->IsValid(false);
        if (!checkCounts && !levelCounts) continue;
        const std::int32_t enabled = checkCounts && row.check->GetValue() == tk::kChecked ? 1 : 0;
        const std::int32_t level = levelCounts ? row.level->GetIntValue() : 0;
        auto& abilities = record.settings.abilities;
        const auto found = std::find_if(abilities.begin(), abilities.end(), [&](const PlacedAbility& entry) {
            return entry.code == row.ability;
        });
        if (found != abilities.end()) {
            if (checkCounts) found->enabled = enabled;
            if (levelCounts) found->level = level;
        } else if (enabled != 0 || level > 0) {
            abilities.push_back({row.ability, enabled, level});
        }
    }
}

}  // namespace tessera
