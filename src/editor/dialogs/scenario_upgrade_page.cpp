/*
 * Edits a sparse list of entries, each joining an upgrade code, a level and a state with a bit
 * mask of the players it applies to. Load copies the list from the scenario settings, a change in
 * a row's combo box goes through SetState and FixLevels for the selected players, and Apply copies
 * the list back. The row widgets mirror that list: UpdateCombos derives them from the entries, the
 * selected players and the custom box. RebuildRows makes the rows for the chosen race, and rows_
 * must stay parallel to the table's rows, because a control id is turned back into a row by its
 * index.
 */
#include "editor/dialogs/scenario_upgrade_page.h"

#include <algorithm>
#include <string>

#include "base/game_text.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/controls/toolkit_image_slots.h"
#include "editor/dialogs/scenario_dialog.h"
#include "editor/dialogs/scenario_player_page.h"
#include "objectdata/ability_data_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/profile_text.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr std::size_t kTextSize = 1024;
constexpr int kLabelFlags = kLabelAppendSuffix | kLabelSingleLine;
constexpr WidgetImageOptions kIconOptions{true, true, true, 0, 0, false};
// The item order is the state's value: OnStateChanged stores the combo box's index as the state
// and UpdateCombos selects the item by the stored state, so this order must match the kUpgrade
// state constants.
constexpr const char* kStateKeys[] = {"SCENARIO_UPGRADE_UNAVAILABLE", "SCENARIO_UPGRADE_AVAILABLE",
                                      "SCENARIO_UPGRADE_RESEARCHED"};
constexpr const char* kLevelCountKey = "Levels";

// The mask with 31 keeps the shift below the 32 bits of the player mask, since a wider shift is
// undefined in C++. Player 3 gives 1 << 3 = 8; player 33 would share bit 1 with player 1.
std::uint32_t Bit(const std::int32_t player) {
    return 1u << static_cast<std::uint32_t>(player & 31);
}

std::string RaceKey(const std::int32_t race) {
    return "SCENARIO_RACE_" + std::to_string(race);
}

}  // namespace

// The controls are made before the first RebuildRows, which reads the race box, the custom box,
// the player list and the table through CurrentRace and UpdateCombos. The table starts hidden;
// OnShow reveals it.
UpgradeAvailabilityPage::UpgradeAvailabilityPage(ScenarioDialog& dialog, const int originX, const int originY,
                                                 const int baseId)
    : TabPage(dialog, originX, originY, baseId) {
    custom_ = MakeControl<tk::WidgetCheckBox>(kCustomBoxLocal);
    Place(*custom_, kScenarioLayout, "TechCustom");
    custom_->SetText(ScenarioText("SCENARIO_UPGRADES_CUSTOM"));
    AddLabel(kScenarioLayout, "TechPlayersTitle", ScenarioText("SCENARIO_TECH_PLAYERS").c_str(), kLabelFlags);
    players_ = MakeControl<tk::WidgetListBox>(kPlayerListLocal, tk::kListBoxMultipleSelection);
    Place(*players_, kScenarioLayout, "TechPlayers");
    selectAll_ = MakeControl<tk::WidgetButton>(kSelectAllLocal, kDialogButtonStyle);
    Place(*selectAll_, kScenarioLayout, "TechSelectAll");
    selectAll_->SetText(ScenarioText("SCENARIO_TECH_SELECT_ALL"));
    AddLabel(kScenarioLayout, "TechRaceTitle", ScenarioText("SCENARIO_TECH_RACE").c_str(), kLabelFlags);
    race_ = MakeControl<tk::WidgetComboBox>(kRaceLocal);
    Place(*race_, kScenarioLayout, "TechRace");
    for (const std::int32_t race : kOfferedRaces) race_->AddItem(ScenarioText(RaceKey(race).c_str()));
    // RebuildRows below asks CurrentRace for this selection, and a negative race would leave the
    // table without rows.
    race_->SetValue(0);
    table_ = std::make_unique<EditorTable>(Window(), ToControlId(kScrollLocal));
    table_->SetSize(GetLayoutWidth(kScenarioLayout, "TechTable"),
                    GetLayoutHeight(kScenarioLayout, "TechTable"));
    table_->SetPosition(OriginX() + GetLayoutX(kScenarioLayout, "TechTable"),
                        OriginY() + GetLayoutY(kScenarioLayout, "TechTable"));
    table_->SetRowHeight(StringTable::GetInt(kScenarioLayout, "TechRowHeight", 0));
    table_->Show(false);
    // RefreshPlayerList returns at once while this is true.
    building_ = false;
    RebuildRows();
}

UpgradeAvailabilityPage::~UpgradeAvailabilityPage() = default;

namespace {

constexpr const char* kUpgradeEnabledColumn = "enabled";

}  // namespace

// An upgrade whose profile gives no level count reads as 0 and is raised to 1, so it still gets
// one row, and FixLevels has no other level to adjust.
int UpgradeAvailabilityPage::LevelCount(const TypeCode code) {
    return std::max(1, static_cast<int>(profile_text::GetInt(code, kLevelCountKey, 0)));
}

// Replaces the rows with one per level of the chosen race's enabled upgrades. The table is hidden
// meanwhile and then gets its former visibility back, so a rebuild on a hidden page does not show
// it. With no race or no data table the page has no rows. entries_ is not touched, so switching
// races loses no settings.
void UpgradeAvailabilityPage::RebuildRows() {
    const bool shown = table_->IsShown();
    table_->Show(false);
    table_->RemoveAllCells();
    table_->ClearRows();
    // Emptied together with the table's rows so that positions agree again, and so that no
    // pointers to the old rows' widgets are kept.
    rows_.clear();
    const int race = CurrentRace();
    const UpgradeDataTable* const data = GetUpgradeTypeDataTable();
    if (race >= 0 && data != nullptr) {
        const int step = StringTable::GetInt(kScenarioLayout, "UpgradeLevelStep", 0);
        const int labelX = StringTable::GetInt(kScenarioLayout, "TechLabelOffset", 0);
        const int iconX = StringTable::GetInt(kScenarioLayout, "TechIconOffset", 0);
        const int stateX = StringTable::GetInt(kScenarioLayout, "UpgradeStateOffset", 0);
        for (int n = 0; n < data->GetRowCount(); ++n) {
            const TypeCode code = data->GetCodeAt(n);
            // Only upgrades in use, of the race.
            if (code == 0 || data->GetIntFieldByName(code, kUpgradeEnabledColumn, 0) == 0 ||
                data->GetRaceIndex(code) != race)
                continue;
            const int levels = LevelCount(code);
            for (int j = 0; j < levels; ++j) {
                // This index goes into the combo box's control id and later selects the element of
                // rows_, so one AppendRow needs exactly one push_back below.
                const int index = table_->AppendRow();
                Row row;
                row.code = code;
                row.level = j;
                // One buffer serves the tooltip, the icon path and the name in turn. The tooltip
                // is copied to description because the next call overwrites it, while both the
                // icon and the name need it.
                char text[kTextSize] = {};
                data->GetTooltip(code, j, text, sizeof text);
                const std::string description = text;
                data->GetIconPath(code, j, text, sizeof text);
                row.icon = Window().Create<tk::WidgetBitmapButton>(-1, 0u);
                row.icon->SetVisible(false);
                SetControlSizeFromLayout(*row.icon, kScenarioLayout, "TechIcon");
                // With an empty path, or one starting with an underscore, no picture is loaded;
                // the button still takes its cell and carries the tooltip.
                if (text[0] != '\0' && text[0] != '_')
                    LoadImageIntoWidget(GetToolkitImageSlots(), text, ImageSlot(*row.icon), kIconOptions);
                row.icon->SetTooltip(description);
                // Each level stands one step further in than the one before.
                table_->AddCell(*row.icon, index, iconX + j * step, 0);
                data->GetName(code, j, text, sizeof text);
                row.name = Window().Create<tk::WidgetStatic>(-1, 0u);
                row.name->SetVisible(false);
                row.name->SetOption(0);
                SetControlSizeFromLayout(*row.name, kScenarioLayout, "TechName");
                row.name->SetText(text);
                row.name->SetTooltip(description);
                // With a label offset of 30 and a step of 12, level 2 has its name at 30 + 2 * 12
                // = 54. The combo box is placed without the step, so the boxes line up in one
                // column.
                table_->AddCell(*row.name, index, labelX + j * step,
                                StringTable::GetInt(kScenarioLayout, "TechLabelY", 0));
                // Row 4 gets the local id 5 + 4 = 9, and OnControlEvent subtracts kFirstRowLocal
                // to find row 4 again.
                row.state = Window().Create<tk::WidgetComboBox>(ToControlId(kFirstRowLocal + index), 0u);
                row.state->SetVisible(false);
                SetControlSizeFromLayout(*row.state, kScenarioLayout, "UpgradeState");
                for (const char* const key : kStateKeys) row.state->AddItem(ScenarioText(key));
                row.state->SetValue(kUpgradeAvailable);
                table_->AddCell(*row.state, index, stateX, 0);
                rows_.push_back(row);
            }
        }
    }
    table_->ScrollTo(0);
    UpdateLabelColors();
    UpdateCombos();
    table_->Show(shown);
}

// Takes the first entry that matches the code, the level and the player's bit. The custom box is
// not consulted, so the answer comes from the entries even while the box is unchecked.
std::int32_t UpgradeAvailabilityPage::GetState(const std::int32_t player, const TypeCode code,
                                               const std::int32_t level) const {
    for (const MapCodeEntryA& entry : entries_) {
        if (entry.code == code && entry.level == level && (entry.playerMask & Bit(player)) != 0)
            return entry.levelKind;
    }
    return kUpgradeAvailable;
}

// Sets the player's bit in the entry of the new state and clears it in entries of other states, so
// a player has one state per level. If a researched entry has mask 0b0101 (players 0 and 2),
// making player 2 unavailable leaves 0b0001 there and puts 0b0100 in an unavailable entry. For the
// available state clearing the bits is enough. Other levels are not adjusted here; that is left to
// FixLevels.
void UpgradeAvailabilityPage::SetState(const std::int32_t player, const TypeCode code,
                                       const std::int32_t level, const std::int32_t state) {
    bool had = false;
    for (MapCodeEntryA& entry : entries_) {
        if (entry.code != code || entry.level != level) continue;
        if (entry.levelKind == state) {
            had = had || (entry.playerMask & Bit(player)) != 0;
            entry.playerMask |= Bit(player);
        } else {
            entry.playerMask &= ~Bit(player);
        }
    }
    if (!had && state != kUpgradeAvailable) {
        // An existing entry of this state already got the player's bit in the loop above, so a new
        // one is added just when there is none.
        const bool inSome = std::any_of(entries_.begin(), entries_.end(), [&](const MapCodeEntryA& e) {
            return e.code == code && e.level == level && e.levelKind == state;
        });
        if (!inSome) entries_.push_back({Bit(player), code, level, state});
    }
    Compact();
}

// Drops entries without players and entries of the default state, which loaded settings may
// contain. Since this erases from entries_, no reference or iterator into the list may be held
// across a SetState call.
void UpgradeAvailabilityPage::Compact() {
    std::erase_if(entries_, [](const MapCodeEntryA& entry) {
        return entry.playerMask == 0 || entry.levelKind == kUpgradeAvailable;
    });
}

// Switching on lifts an unavailable level and leaves a researched one alone, so FixLevels can run
// it over the lower levels without losing research. Switching off makes the level unavailable from
// either other state.
void UpgradeAvailabilityPage::MakeAvailable(const std::int32_t player, const TypeCode code,
                                            const std::int32_t level, const bool on) {
    const std::int32_t state = GetState(player, code, level);
    if (on && state == kUpgradeUnavailable) SetState(player, code, level, kUpgradeAvailable);
    if (!on && state != kUpgradeUnavailable) SetState(player, code, level, kUpgradeUnavailable);
}

// Switching off takes a researched level back to available; an unavailable level stays
// unavailable.
void UpgradeAvailabilityPage::MakeResearched(const std::int32_t player, const TypeCode code,
                                             const std::int32_t level, const bool on) {
    const std::int32_t state = GetState(player, code, level);
    if (on && state != kUpgradeResearched) SetState(player, code, level, kUpgradeResearched);
    if (!on && state == kUpgradeResearched) SetState(player, code, level, kUpgradeAvailable);
}

// Reads the state that SetState has just stored, so it must run after it. With 3 levels and level
// 1 changed: unavailable makes level 2 unavailable too; researched makes level 0 researched;
// available lifts level 0 if it was unavailable and takes level 2 back from researched. The levels
// left alone cannot break the order if it held before.
void UpgradeAvailabilityPage::FixLevels(const std::int32_t player, const TypeCode code,
                                        const std::int32_t level) {
    const int levels = LevelCount(code);
    if (levels <= 1) return;
    const std::int32_t state = GetState(player, code, level);
    if (state == kUpgradeUnavailable) {
        for (int k = levels - 1; k > level; --k) MakeAvailable(player, code, k, false);
    } else if (state == kUpgradeResearched) {
        for (int k = 0; k < level; ++k) MakeResearched(player, code, k, true);
    } else {
        for (int k = 0; k < level; ++k) MakeAvailable(player, code, k, true);
        for (int k = levels - 1; k > level; --k) MakeResearched(player, code, k, false);
    }
}

std::vector<SelectedPlayer> UpgradeAvailabilityPage::SelectedPlayers() const {
    return SelectedListPlayers(*players_, listPlayers_);
}

// Shows a state where the selected players agree on it. If player 0 has a level researched and
// player 3 has it available, the box shows no selection. With the custom box unchecked or no
// player selected, the boxes are emptied and disabled, but entries_ keeps its content.
void UpgradeAvailabilityPage::UpdateCombos() {
    const std::vector<SelectedPlayer> selected = SelectedPlayers();
    const bool custom = custom_->GetValue() == tk::kChecked;
    for (Row& row : rows_) {
        if (custom && !selected.empty()) {
            row.state->SetEnabled(true);
            const std::int32_t first = GetState(selected.front().player, row.code, row.level);
            const bool same = std::all_of(selected.begin(), selected.end(), [&](const SelectedPlayer& p) {
                return GetState(p.player, row.code, row.level) == first;
            });
            row.state->SetValue(same ? first : tk::kNoSelection);
        } else {
            row.state->SetValue(tk::kNoSelection);
            row.state->SetEnabled(false);
        }
    }
    UpdateLabelColors();
}

// The states come from the combo boxes and not from entries_, so this has to run after the boxes
// are set, as at the end of UpdateCombos.
void UpgradeAvailabilityPage::UpdateLabelColors() {
    // An unavailable level's name is greyed, a researched one purple; the others keep the theme's
    // text colour (black would vanish on the editor's dark theme).
    for (Row& row : rows_) {
        const std::int32_t state = row.state->GetValue();
        row.name->SetEnabled(state != kUpgradeUnavailable);
        row.name->SetTextColor(state == kUpgradeResearched ? kResearchedUpgradeColor : 0u);
    }
}

void UpgradeAvailabilityPage::OnStateChanged(const int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    const Row& row = rows_[static_cast<std::size_t>(index)];
    const int state = row.state->GetValue();
    // A row without a selection, such as one on which the players differ, writes nothing.
    if (state != tk::kNoSelection) {
        for (const SelectedPlayer& player : SelectedPlayers()) {
            SetState(player.player, row.code, row.level, state);
            FixLevels(player.player, row.code, row.level);
        }
    }
    // FixLevels may have changed other levels of the upgrade, so the other rows are refreshed as
    // well.
    UpdateCombos();
}

int UpgradeAvailabilityPage::CurrentRace() const {
    return ChosenOfferedRace(*race_);
}

void UpgradeAvailabilityPage::SelectRace(const std::int32_t race) {
    if (ChooseOfferedRace(*race_, race)) RebuildRows();
}

// With several players selected there is no single race to follow, so the chosen one stays.
void UpgradeAvailabilityPage::SelectRaceOfSinglePlayer() {
    const std::vector<SelectedPlayer> selected = SelectedPlayers();
    if (selected.size() == 1) SelectRace(selected.front().race);
}

// listPlayers_ is replaced along with the list box, because SelectedPlayers matches the box's
// selection against it. Without a player page both stay as they were.
void UpgradeAvailabilityPage::RefreshPlayerList() {
    if (building_ || Dialog().GetPlayerPage() == nullptr) return;
    listPlayers_ = FillPlayerList(*players_, Dialog().GetPlayerPage()->CollectPlayers());
}

// The box has already changed when this runs, so a refusal has to check it again. Agreeing
// discards the entries of every player and race, not just those shown.
void UpgradeAvailabilityPage::OnCustomChanged() {
    if (custom_->GetValue() != tk::kChecked) {
        if (!AskScenarioQuestion("SCENARIO_UPGRADES_CUSTOM_OFF")) {
            custom_->SetValue(tk::kChecked);
            return;
        }
        entries_.clear();
    }
    UpdateCombos();
}

void UpgradeAvailabilityPage::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == tk::kWindowEventId) return;
    const int c = FromControlId(event.controlId);
    if (c == kCustomBoxLocal && event.kind == tk::kEventChanged) {
        OnCustomChanged();
    } else if (c == kPlayerListLocal && event.kind == tk::kEventChanged) {
        // The race is followed first. UpdateCombos is still needed after it, because SelectRace
        // rebuilds nothing when ChooseOfferedRace returns false.
        SelectRaceOfSinglePlayer();
        UpdateCombos();
    } else if (c == kSelectAllLocal && event.kind == tk::kEventClick) {
        players_->SelectAllRows();
        UpdateCombos();
    } else if (c == kRaceLocal && event.kind == tk::kEventChanged) {
        RebuildRows();
    } else if (c >= kFirstRowLocal && c < kFirstRowLocal + static_cast<int>(rows_.size())) {
        OnStateChanged(c - kFirstRowLocal);
    }
}

// The player list is refilled before UpdateCombos, which reads its selection.
void UpgradeAvailabilityPage::Load(EditorWorkspace& /*workspace*/, const ScenarioSettings& settings) {
    custom_->SetValue((settings.flags & kMapFlagCustomUpgrades) != 0 ? tk::kChecked : tk::kUnchecked);
    entries_ = settings.upgrades;
    RefreshPlayerList();
    UpdateCombos();
}

// The entries are written whatever the box says, so a list loaded with the flag clear goes back as
// it came unless it was edited or cleared here.
void UpgradeAvailabilityPage::Apply(EditorWorkspace& /*workspace*/, ScenarioSettings& settings) {
    if (custom_->GetValue() == tk::kChecked) {
        settings.flags |= kMapFlagCustomUpgrades;
    } else {
        settings.flags &= ~kMapFlagCustomUpgrades;
    }
    settings.upgrades = entries_;
}

// The question is asked just when the box is checked; a refusal leaves both the box and the
// entries as they are.
void UpgradeAvailabilityPage::RestoreDefaults() {
    if (custom_->GetValue() == tk::kChecked) {
        if (!AskScenarioQuestion("SCENARIO_UPGRADES_CUSTOM_OFF")) return;
        custom_->SetValue(tk::kUnchecked);
    }
    entries_.clear();
    UpdateCombos();
}

// The players are collected again so that changes on the player page show up here, and the combo
// boxes follow the refilled list.
void UpgradeAvailabilityPage::OnShow() {
    RefreshPlayerList();
    table_->Show(true);
    UpdateCombos();
}

void UpgradeAvailabilityPage::OnHide() {
    table_->Show(false);
}

}  // namespace tessera
