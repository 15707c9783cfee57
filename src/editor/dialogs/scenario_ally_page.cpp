/*
 * Lets the user see and edit how a chosen user player ranks the other user players as none, low or
 * high. Each slot's ranking lives in two bit masks of its row: a bit in lowMask or highMask names
 * the ranked player. Load fills the masks from the settings, RebuildPlayerList matches the rows to
 * the player page's current players, Refresh puts the selected player's masks into the drop-downs,
 * and Apply writes the masks back. RebuildPlayerList can reset the list's selection, so Load and
 * OnShow call Refresh after it.
 */
#include "editor/dialogs/scenario_ally_page.h"

#include <string>

#include "base/game_text.h"
#include "base/standard_colors.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/controls/toolkit_image_slots.h"
#include "editor/dialogs/scenario_dialog.h"
#include "editor/dialogs/scenario_player_page.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr const char* kPriorityKeys[] = {"SCENARIO_PRIORITY_NONE", "SCENARIO_PRIORITY_LOW",
                                         "SCENARIO_PRIORITY_HIGH"};
// The icon's picture per priority: the text of its number in this section.
constexpr const char* kPriorityIconSection = "AllyPriorityIcons";
// Scaled to the icon's size.
constexpr WidgetImageOptions kPriorityIconOptions{true, true, false, 0, 0, false};

// The mask bit of a slot, so slot 3 gives 8. Slots must lie within 0 to 31, since a wider shift is
// undefined.
std::uint32_t Bit(const int slot) {
    return 1u << static_cast<std::uint32_t>(slot);
}

// Looks a player up by number, not by position in the list. The result is null for a slot without
// a player and points into the vector, so it lasts only as long as the vector is left alone.
const MapPlayer* FindEntry(const std::vector<MapPlayer>& players, const std::int32_t number) {
    for (const MapPlayer& player : players) {
        if (player.number == number) return &player;
    }
    return nullptr;
}

}  // namespace

AllyPriorityPage::AllyPriorityPage(ScenarioDialog& dialog, const int originX, const int originY,
                                   const int baseId)
    : TabPage(dialog, originX, originY, baseId) {
    AddLabel(kScenarioLayout, "AllyListTitle", ScenarioText("SCENARIO_ALLY_LIST").c_str(),
             kLabelAppendSuffix | kLabelSingleLine);
    players_ = MakeControl<tk::WidgetListBox>(kPlayerListLocal);
    Place(*players_, kScenarioLayout, "AllyList");
    custom_ = MakeControl<tk::WidgetCheckBox>(kCustomBoxLocal);
    Place(*custom_, kScenarioLayout, "AllyCustom");
    custom_->SetText(ScenarioText("SCENARIO_ALLY_CUSTOM"));
    const int step = StringTable::GetInt(kScenarioLayout, "AllyRowStep", 0);
    for (int r = 0; r < kMapPlayerSlots; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        const int dy = OriginY() + r * step;
        row.swatch = Window().Create<tk::WidgetBitmapButton>(-1, 0u);
        PlaceControlFromLayoutOffset(*row.swatch, kScenarioLayout, "AllySwatch", OriginX(), dy);
        FillWidgetImage(GetToolkitImageSlots(), ImageSlot(*row.swatch), GetPlayerColor(r, kOpaqueAlphaLevel));
        AddControl(row.swatch);
        row.name = Window().Create<tk::WidgetStatic>(-1, 0u);
        row.name->SetOption(0);
        PlaceControlFromLayoutOffset(*row.name, kScenarioLayout, "AllyName", OriginX(), dy);
        AddControl(row.name);
        row.icon = Window().Create<tk::WidgetBitmapButton>(-1, 0u);
        PlaceControlFromLayoutOffset(*row.icon, kScenarioLayout, "AllyIcon", OriginX(), dy);
        AddControl(row.icon);
        // Only the drop-down gets an id built from the slot: slot 3 has local id 5, from which
        // OnControlEvent takes the slot back.
        row.priority = Window().Create<tk::WidgetComboBox>(ToControlId(kFirstPriorityLocal + r), 0u);
        PlaceControlFromLayoutOffset(*row.priority, kScenarioLayout, "AllyPriority", OriginX(), dy);
        for (const char* const key : kPriorityKeys) row.priority->AddItem(ScenarioText(key));
        AddControl(row.priority);
    }
    // From here on RebuildPlayerList may run. The list is still empty, so Refresh disables the
    // drop-downs and hides the icons.
    building_ = false;
    Refresh();
}

// The list leaves out players who are not user players, so a row is not a player number: with user
// players 0, 2 and 5, row 1 is player 2.
std::int32_t AllyPriorityPage::PlayerOfListRow(const int row) const {
    return row >= 0 && row < static_cast<int>(listIndexes_.size())
               ? listIndexes_[static_cast<std::size_t>(row)]
               : -1;
}

std::vector<MapPlayer> AllyPriorityPage::ComputedPlayers() const {
    std::vector<MapPlayer> players = Dialog().GetPlayerPage()->CollectPlayers();
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    if (document != nullptr) ComputeAllyPriorities(*document, players);
    return players;
}

// Refills the list and brings the rows in line with the players. The rankings among players who
// stay are kept, so priorities set by hand survive; only what concerns newcomers and leavers
// changes.
void AllyPriorityPage::RebuildPlayerList() {
    if (building_ || Dialog().GetPlayerPage() == nullptr) return;
    const std::vector<MapPlayer> players = ComputedPlayers();
    players_->SetRedraw(false);
    players_->Clear();
    listIndexes_.clear();
    for (const MapPlayer& player : players) {
        if (player.type != kUserControllerKind) continue;
        players_->AddItem(PlayerListRow(player));
        listIndexes_.push_back(player.number);
    }
    if (players_->Count() > 0) players_->SetValue(0);
    players_->SetRedraw(true);
    players_->Redraw();
    for (int k = 0; k < kMapPlayerSlots; ++k) {
        Row& row = rows_[static_cast<std::size_t>(k)];
        const MapPlayer* const entry = FindEntry(players, k);
        row.isUserPlayer = entry != nullptr && entry->type == kUserControllerKind;
        row.name->SetText(entry != nullptr ? PlayerName(*entry)
                                           : DefaultNumberedName("MAP_PLAYER_NAME", k + 1));
    }
    // hasData is what the page knew before, the list what holds now; a difference between the two
    // marks a newcomer or a leaver.
    for (int k = 0; k < kMapPlayerSlots; ++k) {
        const bool listed = FindEntry(players, k) != nullptr;
        const bool hasData = rows_[static_cast<std::size_t>(k)].hasData;
        if (listed && !hasData) {
            AddRow(k, players);
        } else if (!listed && hasData) {
            DropRow(k);
        }
    }
}

void AllyPriorityPage::AddRow(const int k, const std::vector<MapPlayer>& players) {
    const MapPlayer* const own = FindEntry(players, k);
    if (own == nullptr) return;
    Row& row = rows_[static_cast<std::size_t>(k)];
    row.lowMask = own->ringPlayerMask;
    row.highMask = own->nearPlayerMask;
    row.hasData = true;
    // The newcomer gets the worked-out priorities both ways.
    for (const MapPlayer& entry : players) {
        if (entry.number < 0 || entry.number >= kMapPlayerSlots) continue;
        Row& other = rows_[static_cast<std::size_t>(entry.number)];
        // Only bit k is taken over, the other rankings stay. With k = 2, a mask 0111 and a
        // worked-out 1000 give 0011.
        other.lowMask = (other.lowMask & ~Bit(k)) | (entry.ringPlayerMask & Bit(k));
        other.highMask = (other.highMask & ~Bit(k)) | (entry.nearPlayerMask & Bit(k));
    }
}

void AllyPriorityPage::DropRow(const int k) {
    Row& row = rows_[static_cast<std::size_t>(k)];
    row.lowMask = 0;
    row.highMask = 0;
    // The other players' bits for k go as well, or Apply would write rankings of a player who is
    // gone.
    for (Row& other : rows_) {
        other.lowMask &= ~Bit(k);
        other.highMask &= ~Bit(k);
    }
    row.hasData = false;
}

// Replaces the masks of all rows. hasData is only set here, not cleared; a slot whose player is
// gone loses it in RebuildPlayerList.
void AllyPriorityPage::SetRowsFromPlayers(const std::vector<MapPlayer>& players) {
    for (Row& row : rows_) {
        row.lowMask = 0;
        row.highMask = 0;
    }
    for (const MapPlayer& player : players) {
        if (player.number < 0 || player.number >= kMapPlayerSlots) continue;
        Row& row = rows_[static_cast<std::size_t>(player.number)];
        row.hasData = true;
        row.lowMask = player.ringPlayerMask;
        row.highMask = player.nearPlayerMask;
    }
}

void AllyPriorityPage::Refresh() {
    const std::int32_t s = PlayerOfListRow(players_->GetValue());
    const bool custom = custom_->GetValue() == tk::kChecked;
    for (int i = 0; i < kMapPlayerSlots; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        bool enabled = false;
        int value = tk::kNoSelection;
        if (s >= 0 && row.isUserPlayer && i != s) {
            const Row& selected = rows_[static_cast<std::size_t>(s)];
            enabled = custom;
            // High is tested first, so it wins if both bits are set. With highMask 0100 and
            // lowMask 0010, slot 2 shows high and slot 1 low.
            value = (selected.highMask & Bit(i)) != 0  ? kPriorityHigh
                    : (selected.lowMask & Bit(i)) != 0 ? kPriorityLow
                                                       : kPriorityNone;
        }
        row.priority->SetEnabled(enabled);
        row.priority->SetValue(value);
        UpdateIcon(i);
    }
}

void AllyPriorityPage::UpdateIcon(const int i) {
    Row& row = rows_[static_cast<std::size_t>(i)];
    const int v = row.priority->GetValue();
    if (v < kPriorityNone || v > kPriorityHigh) {
        row.icon->SetVisible(false);
        return;
    }
    char path[kGameTextSize] = {};
    StringTable::GetText(kPriorityIconSection, std::to_string(v).c_str(), path, sizeof path);
    LoadImageIntoWidget(GetToolkitImageSlots(), path, ImageSlot(*row.icon), kPriorityIconOptions);
    // The icon follows the list's visibility, so a refresh while the list is hidden does not bring
    // up the icon alone.
    row.icon->SetVisible(players_->IsVisible());
    row.icon->Redraw();
}

void AllyPriorityPage::OnPriorityChanged(const int i) {
    const std::int32_t s = PlayerOfListRow(players_->GetValue());
    if (s < 0 || s >= kMapPlayerSlots) return;
    const int v = rows_[static_cast<std::size_t>(i)].priority->GetValue();
    // Only how player s ranks player i changes; row i stays as it was.
    Row& row = rows_[static_cast<std::size_t>(s)];
    // Both bits go first, so a slot ends up in at most one of the masks, and none leaves it in
    // neither.
    row.lowMask &= ~Bit(i);
    row.highMask &= ~Bit(i);
    if (v == kPriorityLow) row.lowMask |= Bit(i);
    if (v == kPriorityHigh) row.highMask |= Bit(i);
    UpdateIcon(i);
}

void AllyPriorityPage::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == tk::kWindowEventId) return;
    const int c = FromControlId(event.controlId);
    if (event.kind != tk::kEventChanged) return;
    if (c == kPlayerListLocal) {
        Refresh();
    } else if (c == kCustomBoxLocal) {
        // The box has already changed when the event comes, so a refusal has to check it again;
        // the masks are still untouched.
        if (custom_->GetValue() != tk::kChecked && !AskScenarioQuestion("SCENARIO_ALLY_CUSTOM_OFF")) {
            custom_->SetValue(tk::kChecked);
            return;
        }
        OnCustomChanged();
    } else if (c >= kFirstPriorityLocal && c < kFirstPriorityLocal + kMapPlayerSlots) {
        OnPriorityChanged(c - kFirstPriorityLocal);
    }
}

void AllyPriorityPage::OnCustomChanged() {
    if (custom_->GetValue() != tk::kChecked) ResetToComputed();
    Refresh();
}

void AllyPriorityPage::ResetToComputed() {
    if (Dialog().GetPlayerPage() == nullptr) return;
    SetRowsFromPlayers(ComputedPlayers());
}

// The order matters: the workspace is needed to work out priorities, and the stored masks go in
// after OnCustomChanged, which may overwrite the rows with worked-out ones. Storing them also sets
// hasData, so RebuildPlayerList does not treat the loaded players as newcomers.
void AllyPriorityPage::Load(EditorWorkspace& workspace, const ScenarioSettings& settings) {
    workspace_ = &workspace;
    custom_->SetValue((settings.flags & kMapFlagCustomAllyPriorities) != 0 ? tk::kChecked : tk::kUnchecked);
    OnCustomChanged();
    SetRowsFromPlayers(settings.players);
    RebuildPlayerList();
    Refresh();
}

// Catches up with the player page first, so that players added since the page was last shown have
// masks. Only entries already in settings.players are filled, so the player list has to be stored
// there before.
void AllyPriorityPage::Apply(EditorWorkspace& /*workspace*/, ScenarioSettings& settings) {
    RebuildPlayerList();
    if (custom_->GetValue() == tk::kChecked) {
        settings.flags |= kMapFlagCustomAllyPriorities;
    } else {
        settings.flags &= ~kMapFlagCustomAllyPriorities;
    }
    for (MapPlayer& player : settings.players) {
        if (player.number < 0 || player.number >= kMapPlayerSlots) continue;
        const Row& row = rows_[static_cast<std::size_t>(player.number)];
        player.ringPlayerMask = row.lowMask;
        player.nearPlayerMask = row.highMask;
    }
}

// Asks only when the box is checked, as that is when priorities can be changed by hand. A refusal
// leaves everything as it was.
void AllyPriorityPage::RestoreDefaults() {
    if (custom_->GetValue() == tk::kChecked && !AskScenarioQuestion("SCENARIO_ALLY_CUSTOM_OFF")) return;
    custom_->SetValue(tk::kUnchecked);
    ResetToComputed();
    Refresh();
}

void AllyPriorityPage::OnShow() {
    RebuildPlayerList();
    Refresh();
}

}  // namespace tessera
