/*
 * Lets the map limit which units, heroes, buildings or abilities each player may have. entries_
 * keeps the forbidden cases: a type code with a mask of the players who may not have it. ListCodes
 * chooses the types, RebuildRows makes a table row with a check box for each, and UpdateChecks
 * sets the boxes from entries_ for the selected players. A click goes through ToggleRow and
 * SetAllowed into entries_, and Apply merges them into the settings' tech list. Rows are built
 * only while the table is shown; otherwise rowsOutdated_ leaves the work to OnShow.
 */
#include "editor/dialogs/scenario_availability_page.h"

#include <algorithm>
#include <set>

#include "base/game_text.h"
#include "base/text_utilities.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/controls/toolkit_image_slots.h"
#include "editor/dialogs/scenario_dialog.h"
#include "editor/dialogs/scenario_player_page.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_names.h"
#include "objectdata/unit_data_table.h"
#include "platform/toolkit/toolkit.h"

namespace tessera {

namespace tk = platform::toolkit;
namespace names = object_data_names;

namespace {

constexpr std::size_t kTextSize = 1024;
constexpr int kLabelFlags = kLabelAppendSuffix | kLabelSingleLine;
// The icons are fitted to their buttons over the window's background.
constexpr WidgetImageOptions kIconOptions{true, true, true, 0, 0, false};
// The values are the category drop-down's entry indexes, which ListCodes gets as its category.
enum UnitCategory : int { kUnits = 0, kHeroes = 1, kBuildings = 2, kSpecial = 3 };
// The unit data's code lists (object_data_names.h) that say who makes a type.
constexpr int kBuildsList = 0;
constexpr int kTrainsList = 1;
constexpr int kSellsList = 2;
// An index into kTypeLevelCodeKeys, unlike the three above, which index kUnitCodeListKeys.
constexpr int kUpgradesToList = 4;
// Types the data marks special are listed in their own category and in no other.
constexpr int kSpecialSlot = names::UnitSlot("isSpecial");
constexpr int kTrainsSlot = names::UnitSlot("trains");

// The & 31 keeps the shift within 32 bits, so player 33 would share bit 1 with player 1.
std::uint32_t Bit(const std::int32_t player) {
    return 1u << static_cast<std::uint32_t>(player & 31);
}

std::string RaceKey(const std::int32_t race) {
    return "SCENARIO_RACE_" + std::to_string(race);
}

// Orders codes by the name the table gives. Names are compared by character value, so capitals
// come before small letters; types of the same name keep their earlier order.
template <typename Table>
void SortByName(std::vector<TypeCode>& codes, const Table& table) {
    auto name = [&](const TypeCode code) {
        char text[kTextSize] = {};
        table.GetName(code, text, sizeof text);
        return std::string(text);
    };
    std::stable_sort(codes.begin(), codes.end(),
                     [&](const TypeCode a, const TypeCode b) { return name(a) < name(b); });
}

// Abilities of this race are the items': the availability of abilities is the units' and heroes'.
constexpr const char* kItemAbilityRace = "relics";

// A type is offered where a player meets it: a unit or hero that some type trains or sells, a
// building that some type builds or upgrades into. Types no one makes (summons, forms, the
// neutrals placed on maps) are not the players' to allow. The trained ones are read from the game's
// lists and from the object editor's Trains field, so a map's own trainer counts at once.
struct MadeTypes {
    // Both sets may hold buildings and other types alike; ListCodes looks up only non-buildings in
    // trained and only buildings in built.
    std::set<TypeCode> trained;
    std::set<TypeCode> built;
};

// Adds the codes of one profile list. An entry that gives no code is skipped, and the set absorbs
// types that have several makers.
void CollectListed(const UnitDataTable& table, const TypeCode type, const char* const key,
                   std::set<TypeCode>& into) {
    char entry[kTextSize] = {};
    const int count = table.CountProfileValues(type, key);
    for (int n = 0; n < count; ++n) {
        table.GetProfileString(type, key, entry, sizeof entry, n);
        if (const TypeCode code = CodeFromString(entry); code != 0) into.insert(code);
    }
}

// Adds the codes of a comma-separated field, so "aaaa,bbbb" gives two. Only the first four
// characters of an entry are read as its code.
void CollectFieldList(const UnitDataTable& table, const TypeCode type, const int slot,
                      std::set<TypeCode>& into) {
    char text[kTextSize] = {};
    table.GetStringField(type, slot, text, sizeof text);
    std::vector<std::string> entries;
    SplitCommaList(text, entries);
    for (const std::string& entry : entries) {
        if (const TypeCode listed = CodeFromString(entry.substr(0, 4).c_str()); listed != 0)
            into.insert(listed);
    }
}

// Goes through the types as possible makers without looking at their race, so a type counts as
// made even if its maker belongs to another race.
MadeTypes CollectMadeTypes(const UnitDataTable& table) {
    MadeTypes made;
    const int count = table.CountTypes(true);
    for (int n = 0; n < count; ++n) {
        const TypeCode type = table.GetCodeAt(n);
        if (type == 0) continue;
        CollectListed(table, type, names::kUnitCodeListKeys[kTrainsList], made.trained);
        CollectFieldList(table, type, kTrainsSlot, made.trained);
        CollectListed(table, type, names::kUnitCodeListKeys[kSellsList], made.trained);
        CollectListed(table, type, names::kUnitCodeListKeys[kBuildsList], made.built);
        CollectListed(table, type, names::kTypeLevelCodeKeys[kUpgradesToList].listKey, made.built);
    }
    return made;
}

}  // namespace

// Builds the controls. The title, the category note and the categories depend on the page and come
// in Init, which has to run after this; until then the category list is empty.
UnitAvailabilityPage::UnitAvailabilityPage(ScenarioDialog& dialog, const int originX, const int originY,
                                           const int baseId)
    : TabPage(dialog, originX, originY, baseId) {
    custom_ = MakeControl<tk::WidgetCheckBox>(kCustomBoxLocal);
    Place(*custom_, kScenarioLayout, "TechCustom");
    AddLabel(kScenarioLayout, "TechPlayersTitle", ScenarioText("SCENARIO_TECH_PLAYERS").c_str(), kLabelFlags);
    players_ = MakeControl<tk::WidgetListBox>(kPlayerListLocal, tk::kListBoxMultipleSelection);
    Place(*players_, kScenarioLayout, "TechPlayers");
    selectAll_ = MakeControl<tk::WidgetButton>(kSelectAllLocal, kDialogButtonStyle);
    Place(*selectAll_, kScenarioLayout, "TechSelectAll");
    selectAll_->SetText(ScenarioText("SCENARIO_TECH_SELECT_ALL"));
    raceLabel_ =
        AddLabel(kScenarioLayout, "TechRaceTitle", ScenarioText("SCENARIO_TECH_RACE").c_str(), kLabelFlags);
    race_ = MakeControl<tk::WidgetComboBox>(kRaceLocal);
    Place(*race_, kScenarioLayout, "TechRace");
    for (const std::int32_t race : kOfferedRaces) race_->AddItem(ScenarioText(RaceKey(race).c_str()));
    race_->SetValue(0);
    AddLabel(kScenarioLayout, "TechCategoryTitle", ScenarioText("SCENARIO_TECH_CATEGORY").c_str(),
             kLabelFlags);
    category_ = MakeControl<tk::WidgetComboBox>(kCategoryLocal);
    Place(*category_, kScenarioLayout, "TechCategory");
    categoryNote_ = AddLabel(kScenarioLayout, "TechCategoryNote", "", kLabelSingleLine);
    table_ = std::make_unique<EditorTable>(Window(), ToControlId(kScrollLocal));
    table_->SetSize(GetLayoutWidth(kScenarioLayout, "TechTable"),
                    GetLayoutHeight(kScenarioLayout, "TechTable"));
    table_->SetPosition(OriginX() + GetLayoutX(kScenarioLayout, "TechTable"),
                        OriginY() + GetLayoutY(kScenarioLayout, "TechTable"));
    table_->SetRowHeight(StringTable::GetInt(kScenarioLayout, "TechRowHeight", 0));
    table_->Show(false);
    building_ = false;
}

UnitAvailabilityPage::~UnitAvailabilityPage() = default;

void UnitAvailabilityPage::Init() {
    custom_->SetText(ScenarioText(TitleKey()));
    // RebuildRows still asks race_ for its value through CurrentRace, so the drop-down must go on
    // existing although it is no longer one of the page's controls.
    if (!HasRaceSelector()) {
        race_->SetVisible(false);
        raceLabel_->SetVisible(false);
        RemoveControl(race_);
        RemoveControl(raceLabel_);
    }
    FillCategories();
    categoryNote_->SetText(ScenarioText(CategoryLabelKey()));
    rowsOutdated_ = true;
}

void UnitAvailabilityPage::FillCategories() {
    category_->Clear();
    for (int i = 0; i < CategoryCount(); ++i) category_->AddItem(CategoryName(i));
    category_->SetValue(0);
}

std::string UnitAvailabilityPage::CategoryName(const int index) const {
    return ScenarioText(("SCENARIO_UNITS_CATEGORY_" + std::to_string(index)).c_str());
}

std::string AbilityAvailabilityPage::CategoryName(const int index) const {
    return ScenarioText(("SCENARIO_ABILITIES_CATEGORY_" + std::to_string(index)).c_str());
}

// entries_ lists prohibitions, so a type without an entry is allowed to everyone. An entry with
// mask 0101 forbids its type to players 0 and 2.
bool UnitAvailabilityPage::IsAllowed(const std::int32_t player, const TypeCode code) const {
    return std::none_of(entries_.begin(), entries_.end(), [&](const MapCodeEntryB& entry) {
        return entry.code == code && (entry.playerMask & Bit(player)) != 0;
    });
}

// Changes the player's bit in all entries of the code, as nothing keeps a loaded list from holding
// a code twice. Only a prohibition without an entry adds one; allowing what nothing forbids
// changes nothing.
void UnitAvailabilityPage::SetAllowed(const std::int32_t player, const TypeCode code, const bool allowed) {
    bool found = false;
    for (MapCodeEntryB& entry : entries_) {
        if (entry.code != code) continue;
        found = true;
        if (allowed) {
            entry.playerMask &= ~Bit(player);
        } else {
            entry.playerMask |= Bit(player);
        }
    }
    if (!allowed && !found) entries_.push_back({Bit(player), code});
    // Done after the loop, since removing entries inside it would invalidate the iteration.
    Compact();
}

// An entry without players forbids nothing. From mask 0100, allowing player 2 leaves 0 and the
// entry goes, so Apply does not store it.
void UnitAvailabilityPage::Compact() {
    std::erase_if(entries_, [](const MapCodeEntryB& entry) { return entry.playerMask == 0; });
}

// Shows the players in the given order and returns who is in which row. The first row is selected
// afterwards, so an earlier selection is lost.
std::vector<SelectedPlayer> FillPlayerList(tk::WidgetListBox& list, const std::vector<MapPlayer>& players) {
    std::vector<SelectedPlayer> rowPlayers;
    list.SetRedraw(false);
    list.Clear();
    for (const MapPlayer& player : players) {
        list.AddItem(PlayerListRow(player));
        rowPlayers.push_back({player.number, player.race});
    }
    if (list.Count() > 0) list.SetValue(0);
    list.SetRedraw(true);
    list.Redraw();
    return rowPlayers;
}

std::vector<SelectedPlayer> SelectedListPlayers(const tk::WidgetListBox& list,
                                                const std::vector<SelectedPlayer>& rowPlayers) {
    std::vector<SelectedPlayer> selected;
    for (const int row : list.SelectedRows()) {
        if (row >= 0 && row < static_cast<int>(rowPlayers.size()))
            selected.push_back(rowPlayers[static_cast<std::size_t>(row)]);
    }
    return selected;
}

std::vector<SelectedPlayer> UnitAvailabilityPage::SelectedPlayers() const {
    return SelectedListPlayers(*players_, listPlayers_);
}

// kOfferedRaces counts one higher than the race index that ListCodes compares with: an entry
// holding 3 gives 2. Without a selection the result is -1.
int ChosenOfferedRace(const tk::WidgetComboBox& list) {
    const int entry = list.GetValue();
    return entry >= 0 && entry < kOfferedRaceCount ? kOfferedRaces[entry] - 1 : -1;
}

// Takes a race as the players' entries hold it. The result is true only if the selection changed,
// which tells SelectRace to rebuild the rows; a race that is not offered leaves the list alone.
bool ChooseOfferedRace(tk::WidgetComboBox& list, const std::int32_t race) {
    const int entry = RaceEntry(race);
    if (entry < 0 || entry == list.GetValue()) return false;
    list.SetValue(entry);
    return true;
}

int UnitAvailabilityPage::CurrentRace() const {
    return ChosenOfferedRace(*race_);
}

void UnitAvailabilityPage::SelectRace(const std::int32_t race) {
    if (ChooseOfferedRace(*race_, race)) RebuildRows();
}

// Several selected players may have different races, so the list then stays on the race shown.
void UnitAvailabilityPage::SelectRaceOfSinglePlayer() {
    const std::vector<SelectedPlayer> selected = SelectedPlayers();
    if (selected.size() == 1 && HasRaceSelector()) SelectRace(selected.front().race);
}

// listPlayers_ must be replaced together with the list's rows, as SelectedPlayers uses row numbers
// as indexes into it. The selection falls back to the first row, so the boxes need UpdateChecks
// afterwards.
void UnitAvailabilityPage::RefreshPlayerList() {
    if (building_ || Dialog().GetPlayerPage() == nullptr) return;
    listPlayers_ = FillPlayerList(*players_, Dialog().GetPlayerPage()->CollectPlayers());
}

void UnitAvailabilityPage::RebuildRows() {
    if (!table_->IsShown()) {
        rowsOutdated_ = true;
        return;
    }
    tk::GetToolkit().SetWaitCursor(true);
    rowsOutdated_ = false;
    // Hidden while its cells are exchanged, and shown again only once the new boxes have their
    // state.
    table_->Show(false);
    table_->RemoveAllCells();
    table_->ClearRows();
    rows_.clear();
    const int race = CurrentRace();
    const int category = category_->GetValue();
    // A page without a race selector can do without a race, so there a race of -1 does not stop
    // the list.
    if ((race >= 0 || !HasRaceSelector()) && category >= 0) {
        const int iconX = StringTable::GetInt(kScenarioLayout, "TechIconOffset", 0);
        const int labelX = StringTable::GetInt(kScenarioLayout, "TechLabelOffset", 0);
        const int boxX = StringTable::GetInt(kScenarioLayout, "TechBoxOffset", 0);
        for (const TypeCode code : ListCodes(race, category)) {
            // The table's index must match the position in rows_: the box gets the local id
            // kFirstRowLocal + index, and OnControlEvent uses the difference to find the row.
            const int index = table_->AppendRow();
            Row row;
            row.code = code;
            const std::string description = Description(code);
            const std::string icon = IconPath(code);
            row.icon = Window().Create<tk::WidgetBitmapButton>(-1, 0u);
            row.icon->SetVisible(false);
            SetControlSizeFromLayout(*row.icon, kScenarioLayout, "TechIcon");
            // Without a path, or with one that starts with an underscore, no picture is loaded
            // into the button.
            if (!icon.empty() && icon.front() != '_')
                LoadImageIntoWidget(GetToolkitImageSlots(), icon.c_str(), ImageSlot(*row.icon), kIconOptions);
            row.icon->SetTooltip(description);
            table_->AddCell(*row.icon, index, iconX, 0);
            row.name = Window().Create<tk::WidgetStatic>(-1, 0u);
            row.name->SetVisible(false);
            row.name->SetOption(0);
            SetControlSizeFromLayout(*row.name, kScenarioLayout, "TechName");
            row.name->SetText(Name(code));
            row.name->SetTooltip(description);
            table_->AddCell(*row.name, index, labelX, StringTable::GetInt(kScenarioLayout, "TechLabelY", 0));
            row.box = Window().Create<tk::WidgetCheckBox>(ToControlId(kFirstRowLocal + index), 0u);
            row.box->SetVisible(false);
            // The third state is for selected players who differ.
            row.box->SetThreeState(true);
            row.box->SetValue(tk::kUndetermined);
            SetControlSizeFromLayout(*row.box, kScenarioLayout, "TechBox");
            table_->AddCell(*row.box, index, boxX, 0);
            rows_.push_back(row);
        }
    }
    table_->ScrollTo(0);
    UpdateRowLabels();
    UpdateChecks();
    table_->Show(true);
    tk::GetToolkit().SetWaitCursor(false);
}

// A box is checked or cleared only if all selected players agree. If player 0 may have a type and
// player 2 may not, the first gives allowed, the comparison fails and the box is undetermined.
// With the custom box off or no player selected, the boxes are disabled.
void UnitAvailabilityPage::UpdateChecks() {
    const std::vector<SelectedPlayer> selected = SelectedPlayers();
    const bool custom = custom_->GetValue() == tk::kChecked;
    for (Row& row : rows_) {
        if (custom && !selected.empty()) {
            row.box->SetEnabled(true);
            const bool first = IsAllowed(selected.front().player, row.code);
            const bool same = std::all_of(selected.begin(), selected.end(), [&](const SelectedPlayer& p) {
                return IsAllowed(p.player, row.code) == first;
            });
            row.box->SetValue(!same ? tk::kUndetermined : first ? tk::kChecked : tk::kUnchecked);
        } else {
            row.box->SetValue(tk::kUndetermined);
            row.box->SetEnabled(false);
        }
    }
    UpdateRowLabels();
}

void UnitAvailabilityPage::UpdateRowLabels() {
    for (Row& row : rows_) row.name->SetEnabled(row.box->GetValue() == tk::kChecked);
}

// Gives the box's new state to all selected players. An undetermined box stores nothing;
// UpdateChecks then puts back what entries_ says.
void UnitAvailabilityPage::ToggleRow(const int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    const Row& row = rows_[static_cast<std::size_t>(index)];
    if (row.box->IsDetermined()) {
        const bool allowed = row.box->GetValue() == tk::kChecked;
        for (const SelectedPlayer& player : SelectedPlayers()) SetAllowed(player.player, row.code, allowed);
    }
    UpdateChecks();
}

void UnitAvailabilityPage::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == tk::kWindowEventId) return;
    const int c = FromControlId(event.controlId);
    if (c == kCustomBoxLocal && event.kind == tk::kEventChanged) {
        OnCustomChanged();
    } else if (c == kPlayerListLocal && event.kind == tk::kEventChanged) {
        SelectRaceOfSinglePlayer();
        UpdateChecks();
    } else if (c == kSelectAllLocal && event.kind == tk::kEventClick) {
        players_->SelectAllRows();
        UpdateChecks();
    } else if ((c == kRaceLocal || c == kCategoryLocal) && event.kind == tk::kEventChanged) {
        RebuildRows();
    } else if (c >= kFirstRowLocal && c < kFirstRowLocal + static_cast<int>(rows_.size()) &&
               event.kind == tk::kEventChanged) {
        ToggleRow(c - kFirstRowLocal);
    }
}

void UnitAvailabilityPage::OnCustomChanged() {
    // Switching off discards all prohibitions, hence the question. The box has already changed by
    // then, so a refusal checks it again.
    if (custom_->GetValue() != tk::kChecked) {
        if (!AskScenarioQuestion(ConfirmKey())) {
            custom_->SetValue(tk::kChecked);
            return;
        }
        entries_.clear();
    }
    UpdateChecks();
}

// The question comes only if the custom box is on; a refusal keeps both the box and the entries.
void UnitAvailabilityPage::RestoreDefaults() {
    if (custom_->GetValue() == tk::kChecked) {
        if (!AskScenarioQuestion(ConfirmKey())) return;
        custom_->SetValue(tk::kUnchecked);
    }
    entries_.clear();
    UpdateChecks();
}

void UnitAvailabilityPage::Load(EditorWorkspace& /*workspace*/, const ScenarioSettings& settings) {
    custom_->SetValue((settings.flags & MapFlag()) != 0 ? tk::kChecked : tk::kUnchecked);
    entries_.clear();
    // The tech list also carries codes of the other page, so only those this page's data knows are
    // taken.
    for (const MapCodeEntryB& entry : settings.techs) {
        if (HasCode(entry.code)) entries_.push_back(entry);
    }
    RefreshPlayerList();
    UpdateChecks();
}

void UnitAvailabilityPage::Apply(EditorWorkspace& /*workspace*/, ScenarioSettings& settings) {
    if (custom_->GetValue() == tk::kChecked) {
        settings.flags |= MapFlag();
    } else {
        settings.flags &= ~MapFlag();
    }
    // The other page's entries stay as they were, after this page's.
    std::vector<MapCodeEntryB> list = entries_;
    // settings.techs is still read here and replaced only after the loop. If it holds units A and
    // B and ability C, and B is now allowed to everyone, the unit page stores A, C. A code unknown
    // to this page's data stays too.
    for (const MapCodeEntryB& entry : settings.techs) {
        if (!HasCode(entry.code)) list.push_back(entry);
    }
    settings.techs = std::move(list);
}

void UnitAvailabilityPage::OnShow() {
    RefreshPlayerList();
    // The table has to be shown first, because RebuildRows only sets the flag while it is hidden.
    // UpdateChecks comes last, when both the player list and the rows are up to date.
    table_->Show(true);
    if (rowsOutdated_) RebuildRows();
    UpdateChecks();
}

void UnitAvailabilityPage::OnHide() {
    table_->Show(false);
}

// --- the data behind the rows ----------------------------------------------------------------------

std::vector<TypeCode> UnitAvailabilityPage::ListCodes(const int race, const int category) const {
    std::vector<TypeCode> codes;
    const UnitDataTable* const table = GetUnitDataTable();
    if (table == nullptr) return codes;
    // Collected anew on each call, so changed type data counts at the next rebuild.
    const MadeTypes made = CollectMadeTypes(*table);
    const int count = table->CountTypes(true);
    for (int n = 0; n < count; ++n) {
        const TypeCode code = table->GetCodeAt(n);
        if (code == 0 || table->GetRaceIndex(code) != race) continue;
        // The special mark has to agree with the category, so a special hero appears under
        // kSpecial and not under kHeroes.
        if (table->GetBoolField(code, kSpecialSlot) != (category == kSpecial)) continue;
        const bool building = table->IsBuilding(code);
        const bool hero = IsHeroCode(code);
        const bool trained = !building && made.trained.contains(code);
        const bool built = building && made.built.contains(code);
        const bool wanted = category == kUnits       ? trained && !hero
                            : category == kHeroes    ? trained && hero
                            : category == kBuildings ? built
                                                     : trained || built;
        if (wanted) codes.push_back(code);
    }
    SortByName(codes, *table);
    return codes;
}

// Empty without a data table, as are the icon path and the description.
std::string UnitAvailabilityPage::Name(const TypeCode code) const {
    char text[kTextSize] = {};
    if (const UnitDataTable* const table = GetUnitDataTable()) table->GetName(code, text, sizeof text);
    return text;
}

std::string UnitAvailabilityPage::IconPath(const TypeCode code) const {
    char text[kTextSize] = {};
    if (const UnitDataTable* const table = GetUnitDataTable()) table->GetIconPath(code, text, sizeof text);
    return text;
}

std::string UnitAvailabilityPage::Description(const TypeCode code) const {
    char text[kTextSize] = {};
    if (const UnitDataTable* const table = GetUnitDataTable()) table->GetTooltip(code, text, sizeof text);
    return text;
}

// Decides which entries of the settings' list belong to this page. It asks for less than ListCodes
// does, so entries of types that no row shows are loaded and stored as well. Without a table no
// code is this page's, so Load takes none and Apply keeps them all.
bool UnitAvailabilityPage::HasCode(const TypeCode code) const {
    const UnitDataTable* const table = GetUnitDataTable();
    return table != nullptr && table->HasType(code, true);
}

// The race plays no part here; abilities are told apart only as hero or unit abilities.
std::vector<TypeCode> AbilityAvailabilityPage::ListCodes(const int /*race*/, const int category) const {
    std::vector<TypeCode> codes;
    const AbilityDataTable* const table = GetAbilityDataTable();
    if (table == nullptr) return codes;
    for (int n = 0; n < table->GetRowCount(); ++n) {
        const TypeCode code = table->GetCodeAt(n);
        if (code == 0) continue;
        char race[kTextSize] = {};
        table->GetStringField4(code, race, sizeof race);
        if (TextEquals(race, kItemAbilityRace, false)) continue;
        // Category 0 the hero abilities, 1 the units'.
        if (table->GetBoolField2(code) == (category == 0)) codes.push_back(code);
    }
    SortByName(codes, *table);
    return codes;
}

std::string AbilityAvailabilityPage::Name(const TypeCode code) const {
    char text[kTextSize] = {};
    if (const AbilityDataTable* const table = GetAbilityDataTable()) table->GetName(code, text, sizeof text);
    return text;
}

std::string AbilityAvailabilityPage::IconPath(const TypeCode code) const {
    char text[kTextSize] = {};
    if (const AbilityDataTable* const table = GetAbilityDataTable())
        table->GetIconPath(code, text, sizeof text);
    return text;
}

std::string AbilityAvailabilityPage::Description(const TypeCode code) const {
    char text[kTextSize] = {};
    if (const AbilityDataTable* const table = GetAbilityDataTable())
        table->GetTooltip(code, text, sizeof text);
    return text;
}

// Does not look at the ability's race, so entries for item abilities stay in entries_ although
// ListCodes gives them no row.
bool AbilityAvailabilityPage::HasCode(const TypeCode code) const {
    const AbilityDataTable* const table = GetAbilityDataTable();
    return table != nullptr && table->HasCode(code, 0);
}

}  // namespace tessera
