/*
 * Holds the constant tables that turn a screen row number into a definition name, a creator and an
 * audio row, and registers the creators with the definition registry. A screen's audio goes
 * through two lookups: the row gives an index, and that index gives the music and ambience. Both
 * lookups accept any integer, answering an empty row or null outside their range. The creators
 * have to be registered before a definition naming one of these classes can be built.
 */
#include "ui/frontend/screen_table.h"

#include <vector>

#include "ui/frames/definitions/definition_registry.h"
#include "ui/frontend/any_key_screen.h"
#include "ui/frontend/campaign/campaign_screen.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/lan/lan_create_game_screen.h"
#include "ui/frontend/lan/lan_game_list_screen.h"
#include "ui/frontend/lan/lan_saved_game_host_screen.h"
#include "ui/frontend/lan/network_lobby_screen.h"
#include "ui/frontend/loading/loading_screen_frame.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/menus/single_player_menu.h"
#include "ui/frontend/online/account_dialog.h"
#include "ui/frontend/online/arranged_search_screen.h"
#include "ui/frontend/online/banner_frame.h"
#include "ui/frontend/online/check_lists.h"
#include "ui/frontend/online/invitation_panel.h"
#include "ui/frontend/online/online_account_screen.h"
#include "ui/frontend/online/online_chat_screen.h"
#include "ui/frontend/online/online_create_game_screen.h"
#include "ui/frontend/online/online_create_saved_game_screen.h"
#include "ui/frontend/online/online_game_list_screen.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/online/profile_screen.h"
#include "ui/frontend/online/team_invite_dialog.h"
#include "ui/frontend/online/team_search_screen.h"
#include "ui/frontend/options/options_screen.h"
#include "ui/frontend/replays/replay_load_screen.h"
#include "ui/frontend/replays/replay_save_dialog.h"
#include "ui/frontend/saves/saved_game_load_screen.h"
#include "ui/frontend/score/score_screen.h"
#include "ui/frontend/screen_model_frame.h"
#include "ui/frontend/setup/game_settings_panel.h"
#include "ui/frontend/setup/local_game_setup_screen.h"
#include "ui/frontend/setup/setup_slot_panel.h"

namespace tessera {
namespace {

// Audio rows: 0 the menus' music and wind, 1 silence, 2 the running music kept without ambience.
constexpr std::array<ScreenAudioRow, 3> kScreenAudioTable = {{
    {"FrontEndMusic", "WindLoop"},
    {nullptr, ""},
    {"", ""},
}};

// The position in this list is the row number, so the order has to agree with the row constants in
// the header: kCampaignRow is 6, and entry 6 is CampaignScreen with audio row 2. Inserting an
// entry in the middle shifts every later row; add new ones at the end and raise kScreenRowCount.
// Too many entries do not compile, but too few do: the missing rows would get a null name and
// audio 0, the menus' music, instead of kNoScreenAudio.
constexpr std::array<ScreenTableRow, kScreenRowCount> kScreenTable = {{
    {"AnyKeyScreen", CreateScreenFrame<AnyKeyScreen>, 2},
    {"LoadingScreen", CreateScreenFrame<LoadingScreenFrame>, 1},
    {"MainMenu", CreateScreenFrame<MainMenuScreen>, 0},
    {"ScreenModel", CreateScreenFrame<ScreenModelFrame>, kNoScreenAudio},
    {"SinglePlayerMenu", CreateScreenFrame<SinglePlayerMenu>, 0},
    {"LocalGameSetup", CreateScreenFrame<LocalGameSetupScreen>, 0},
    {"CampaignScreen", CreateScreenFrame<CampaignScreen>, 2},
    {"LocalNetworkGames", CreateScreenFrame<LanGameListScreen>, 0},
    {"LocalNetworkCreateGame", CreateScreenFrame<LanCreateGameScreen>, 0},
    {"LocalNetworkSavedGameHost", CreateScreenFrame<LanSavedGameHostScreen>, 0},
    {"NetworkGameLobby", CreateScreenFrame<NetworkLobbyScreen>, 0},
    {"ScoreScreen", CreateScreenFrame<ScoreScreen>, 0},
    {"OptionsScreen", CreateScreenFrame<OptionsScreen>, 0},
    {"ReplayLoadScreen", CreateScreenFrame<ReplayLoadScreen>, 0},
    {"SavedGameLoadScreen", CreateScreenFrame<SavedGameLoadScreen>, 0},
    {"OnlineServiceScreen", CreateScreenFrame<OnlineServiceScreen>, 0},
    {"NoScreen", nullptr, kNoScreenAudio},
    {"MessagePopup", CreateScreenFrame<MessagePopupFrame>, kNoScreenAudio},
    {"OnlineChatScreen", CreateScreenFrame<OnlineChatScreen>, 0},
    {"OnlineGameList", CreateScreenFrame<OnlineGameListScreen>, 0},
    {"OnlineCreateGame", CreateScreenFrame<OnlineCreateGameScreen>, 0},
    {"OnlineAccountScreen", CreateScreenFrame<OnlineAccountScreen>, 0},
    {"ArrangedGameSearch", CreateScreenFrame<ArrangedSearchScreen>, 0},
    {"TeamSearchScreen", CreateScreenFrame<TeamSearchScreen>, 0},
    {"ProfileScreen", CreateScreenFrame<ProfileScreen>, 0},
    {"ContactList", nullptr, kNoScreenAudio},
    {"OnlineUserMenu", nullptr, kNoScreenAudio},
    {"InvitationPanel", CreateScreenFrame<InvitationPanel>, kNoScreenAudio},
    {"BannerFrame", CreateScreenFrame<BannerFrame>, kNoScreenAudio},
    {"GameLaunchScreen", nullptr, 1},
    {"ReplaySaveDialog", CreateScreenFrame<ReplaySaveDialog>, kNoScreenAudio},
    {"CountdownDialog", nullptr, kNoScreenAudio},
    {"MapInformationPanel", CreateScreenFrame<MapInfoPanelFrame>, kNoScreenAudio},
    {"GameSettingsSummary", CreateScreenFrame<GameSettingsSummary>, kNoScreenAudio},
    {"SetupSlotPanel", CreateScreenFrame<SetupSlotPanel>, kNoScreenAudio},
    {"SetupSlotRow", CreateScreenFrame<SetupSlotRow>, kNoScreenAudio},
    {"SlotChoiceMenu", CreateScreenFrame<SlotChoiceMenu>, kNoScreenAudio},
    {"GatewayList", nullptr, kNoScreenAudio},
    {"ReplayOptionsDialog", nullptr, kNoScreenAudio},
    {"ReplayVersionDialog", nullptr, kNoScreenAudio},
    {"AccountDialog", CreateScreenFrame<AccountDialog>, kNoScreenAudio},
    {"MenuMessageDialog", nullptr, kNoScreenAudio},
    {"FileList", CreateScreenFrame<frontend::FileListFrame>, kNoScreenAudio},
    {"TeamInvitationDialog", CreateScreenFrame<TeamInviteDialog>, kNoScreenAudio},
    {"MapCheckList", CreateScreenFrame<MapCheckList>, kNoScreenAudio},
    {"NameCheckList", CreateScreenFrame<NameCheckList>, kNoScreenAudio},
    {"OnlineNewsList", nullptr, kNoScreenAudio},
    {"OnlineUserList", nullptr, kNoScreenAudio},
    {"ChatEditBox", nullptr, kNoScreenAudio},
    {"OnlinePopup", nullptr, kNoScreenAudio},
    {"GameSettingsPanel", CreateScreenFrame<GameSettingsPanel>, kNoScreenAudio},
    {"PlayerProfileScreen", nullptr, 0},
    {"CreditsScreen", nullptr, 2},
    {"MovieScreen", nullptr, 1},
    {"ReplayWatchScreen", nullptr, 0},
    {"OnlineCreateSavedGame", CreateScreenFrame<OnlineCreateSavedGameScreen>, 0},
}};

// Has static storage, so the reference handed out for a bad row stays valid. Its audio of -1 leads
// GetScreenAudioRow to null in turn.
constexpr ScreenTableRow kEmptyRow = {nullptr, nullptr, kNoScreenAudio};

}  // namespace

// Row 55 is the last one in the table; -1 and 56 both give the empty row. Its name is null, so
// check the name before printing or looking it up. Row 16 is different: it lies inside the table
// and has the name "NoScreen", but no creator.
const ScreenTableRow& GetScreenTableRow(const int row) {
    if (row < 0 || row >= kScreenRowCount) return kEmptyRow;
    return kScreenTable[static_cast<std::size_t>(row)];
}

// A null result is not the same as row 1, which exists and has a null music key. Test the pointer
// first, then the key. The pointer refers to the constant table, so it stays valid and is not to
// be freed.
const ScreenAudioRow* GetScreenAudioRow(const std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(kScreenAudioTable.size())) return nullptr;
    return &kScreenAudioTable[static_cast<std::size_t>(index)];
}

// Registering a name again later replaces its class, which the screen manager test relies on to
// put its recorder in place of row 6.
void RegisterScreenCreators() {
    std::vector<CreatorRecord> records;
    for (const ScreenTableRow& row : kScreenTable) {
        // Rows without a creator are left out, so the registry never receives a null function for
        // their names.
        if (row.creator == nullptr) continue;
        // The record's field is unsigned, so kNoScreenAudio travels as 4294967295. Converting it
        // back to a signed 32-bit value gives -1 again.
        records.push_back({row.name, row.creator, static_cast<std::uint32_t>(row.audio)});
    }
    // The records live only until this function returns, so the registry cannot rely on this array
    // afterwards. The names are string literals and outlive it.
    RegisterFrameCreators(records.data(), static_cast<int>(records.size()));
    // These calls do not depend on the table. A new row with a creator is picked up by the loop
    // above and needs no line here.
    RegisterLoadingScreenFrames();
    RegisterSinglePlayerFrames();
    RegisterMainMenuFrames();
    RegisterOnlineFrames();
    RegisterLanFrames();
}

}  // namespace tessera
