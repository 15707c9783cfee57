/*
 * Builds a grid of controls with one row per player slot and converts between that grid and a list
 * of players. The constructor creates the rows, Load fills them through FillFromPlayers, and Apply
 * reads them back through CollectPlayers. In between, the controls themselves hold the state; no
 * separate player list is kept. The controller list decides whether a row counts as used, so its
 * events drive the greying of the row and the check for a remaining user player.
 */
#include "editor/dialogs/scenario_player_page.h"

#include <string>

#include "base/game_text.h"
#include "base/standard_colors.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/controls/toolkit_image_slots.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

// The order is shared with kColumnTitleKeys and with the literal indices 0 to 5 in the
// constructor, so a new column has to be added in all three places.
constexpr const char* kColumnKeys[] = {"PlayerNumber", "PlayerName",       "PlayerColor",
                                       "PlayerRace",   "PlayerController", "PlayerFlag"};
constexpr const char* kColumnTitleKeys[] = {
    "SCENARIO_PLAYER_COLUMN_NUMBER", "SCENARIO_PLAYER_COLUMN_NAME",       "SCENARIO_PLAYER_COLUMN_COLOR",
    "SCENARIO_PLAYER_COLUMN_RACE",   "SCENARIO_PLAYER_COLUMN_CONTROLLER", "SCENARIO_PLAYER_COLUMN_FLAG"};
// The position of a key is the controller value stored in MapPlayer::type, so reordering the keys
// would change what the lists mean.
constexpr const char* kControllerKeys[kControllerKinds] = {"SCENARIO_CONTROLLER_0", "SCENARIO_CONTROLLER_1",
                                                           "SCENARIO_CONTROLLER_2", "SCENARIO_CONTROLLER_3",
                                                           "SCENARIO_CONTROLLER_4"};
constexpr int kLabelFlags = kLabelSingleLine | kLabelCentered;

std::string RaceKey(const std::int32_t race) {
    return "SCENARIO_RACE_" + std::to_string(race);
}

// The rows' y: the first row's line plus the step per row.
int RowY(const int originY, const int row) {
    return originY + GetLayoutY(kScenarioLayout, "PlayerRows") +
           row * StringTable::GetInt(kScenarioLayout, "PlayerRowStep", 0);
}

void PlaceInRow(tk::Control& control, const char* key, const int originX, const int y) {
    SetControlSizeFromLayout(control, kScenarioLayout, key);
    control.SetPosition(originX + GetLayoutX(kScenarioLayout, key), y + GetLayoutY(kScenarioLayout, key));
}

}  // namespace

int RaceEntry(const std::int32_t race) {
    for (int i = 0; i < kOfferedRaceCount; ++i) {
        if (kOfferedRaces[i] == race) return i;
    }
    return -1;
}

PlayerSettingsPage::PlayerSettingsPage(ScenarioDialog& dialog, const int originX, const int originY,
                                       const int baseId)
    : TabPage(dialog, originX, originY, baseId) {
    for (std::size_t k = 0; k < std::size(kColumnKeys); ++k) {
        const std::string key = std::string(kColumnKeys[k]) + "Title";
        AddLabel(kScenarioLayout, key.c_str(), ScenarioText(kColumnTitleKeys[k]).c_str(), kLabelFlags);
    }
    for (int p = 0; p < kMapPlayerSlots; ++p) {
        const int y = RowY(originY, p);
        // Each kind of control has its own block of ids, one per row. For p = 3, i is 5, so the
        // name is 5, the colour 17, the race 29, the controller 41 and the flag 53.
        const int i = p + kNameBase;
        Row& row = rows_[static_cast<std::size_t>(p)];
        tk::WidgetStatic* const number =
            CreateLabel(Window(), 0, 0, 1, std::to_string(p + 1).c_str(), kLabelFlags);
        PlaceInRow(*number, kColumnKeys[0], originX, y);
        AddControl(number);
        row.name = MakeControl<tk::WidgetEdit>(i);
        PlaceInRow(*row.name, kColumnKeys[1], originX, y);
        row.name->SetTextLimit(kPlayerNameLimit);
        row.colour = MakeControl<tk::WidgetBitmapButton>(i + (kColorBase - kNameBase));
        PlaceInRow(*row.colour, kColumnKeys[2], originX, y);
        FillWidgetImage(GetToolkitImageSlots(), ImageSlot(*row.colour), GetPlayerColor(p, kOpaqueAlphaLevel));
        row.race = MakeControl<tk::WidgetComboBox>(i + (kRaceBase - kNameBase));
        PlaceInRow(*row.race, kColumnKeys[3], originX, y);
        // Entries are added in kOfferedRaces order because RaceEntry and CollectPlayers convert
        // between entry and race value by that index.
        for (const std::int32_t race : kOfferedRaces) row.race->AddItem(ScenarioText(RaceKey(race).c_str()));
        row.controller = MakeControl<tk::WidgetComboBox>(i + (kControllerBase - kNameBase));
        PlaceInRow(*row.controller, kColumnKeys[4], originX, y);
        for (const char* const key : kControllerKeys) row.controller->AddItem(ScenarioText(key));
        row.flag = MakeControl<tk::WidgetCheckBox>(i + (kFlagBase - kNameBase));
        PlaceInRow(*row.flag, kColumnKeys[5], originX, y);
    }
}

void PlayerSettingsPage::EnableRows() {
    for (const Row& row : rows_) {
        // The controller list itself is never greyed here, since it is the way to bring an unused
        // slot back into use.
        const bool used = row.controller->GetValue() > 0;
        row.name->SetEnabled(used);
        row.race->SetEnabled(used);
        row.flag->SetEnabled(used);
    }
}

void PlayerSettingsPage::EnsureUserPlayer(const int row) {
    // The row is the one whose controller has just changed. If row 0 held the last controller 1
    // and was set to 2, the loop finds none, the message appears and row 0 goes back to 1.
    if (row < 0 || row >= kMapPlayerSlots) return;
    for (const Row& r : rows_) {
        if (r.controller->GetValue() == kUserControllerKind) return;
    }
    ShowScenarioMessage("SCENARIO_NEED_USER_PLAYER");
    rows_[static_cast<std::size_t>(row)].controller->SetValue(kUserControllerKind);
}

void PlayerSettingsPage::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == tk::kWindowEventId) return;
    const int c = FromControlId(event.controlId);
    const int first = kControllerBase;
    if (c < first || c >= first + kMapPlayerSlots) return;
    // This may put the controller value back, so it runs before EnableRows, which then greys the
    // row by its final value.
    if (event.kind == tk::kEventChanged) EnsureUserPlayer(c - first);
    EnableRows();
}

std::vector<MapPlayer> PlayerSettingsPage::CollectPlayers() const {
    std::vector<MapPlayer> players;
    for (int p = 0; p < kMapPlayerSlots; ++p) {
        const Row& row = rows_[static_cast<std::size_t>(p)];
        const int controller = row.controller->GetValue();
        if (controller <= 0) continue;
        MapPlayer player;
        // The number is the slot, not the position in the result: with only rows 0 and 3 used, the
        // list holds numbers 0 and 3.
        player.number = p;
        player.type = controller;
        const int race = row.race->GetValue();
        // Entry 4 gives race 6; a list without a valid selection falls back to the first offered
        // race, 1.
        player.race = race >= 0 && race < kOfferedRaceCount ? kOfferedRaces[race] : kOfferedRaces[0];
        player.flags = row.flag->GetValue() == tk::kChecked ? 1u : 0u;
        SetPlayerName(player, row.name->Text());
        players.push_back(player);
    }
    return players;
}

void PlayerSettingsPage::FillFromPlayers(const std::vector<MapPlayer>& players) {
    // Every row is reset first, so slots missing from the list end up unused instead of keeping
    // earlier values.
    for (int p = 0; p < kMapPlayerSlots; ++p) {
        Row& row = rows_[static_cast<std::size_t>(p)];
        row.name->SetText(DefaultNumberedName("MAP_PLAYER_NAME", p + 1));
        // Default races repeat every four rows: row 3 gets entry 3 and row 4 entry 0 again.
        row.race->SetValue(p % 4);
        row.controller->SetValue(0);
        row.flag->SetValue(tk::kUnchecked);
    }
    for (const MapPlayer& player : players) {
        // Guards the index into rows_. If two players share a number, the later one overwrites the
        // row.
        if (player.number < 0 || player.number >= kMapPlayerSlots) continue;
        Row& row = rows_[static_cast<std::size_t>(player.number)];
        row.name->SetText(PlayerName(player));
        const int race = RaceEntry(player.race);
        // A race that is not offered keeps the row's default entry: race 5 in slot 2 leaves entry
        // 2, which reads back as race 3.
        if (race >= 0) row.race->SetValue(race);
        row.controller->SetValue(player.type >= 0 && player.type < kControllerKinds ? player.type : 0);
        row.flag->SetValue((player.flags & 1u) != 0 ? tk::kChecked : tk::kUnchecked);
    }
    EnableRows();
}

void PlayerSettingsPage::Load(EditorWorkspace& /*workspace*/, const ScenarioSettings& settings) {
    FillFromPlayers(settings.players);
}

void PlayerSettingsPage::Apply(EditorWorkspace& /*workspace*/, ScenarioSettings& settings) {
    settings.players = CollectPlayers();
}

void PlayerSettingsPage::RestoreDefaults() {
    if (!AskScenarioQuestion("SCENARIO_RESET_PLAYERS")) return;
    // Changes the controls alone; the settings follow when Apply runs.
    FillFromPlayers(DefaultMapPlayers());
}

}  // namespace tessera
