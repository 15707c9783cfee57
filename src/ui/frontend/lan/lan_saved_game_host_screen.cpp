/*
 * Hosts a saved game on the TCP provider. Create checks the selected file and builds a request
 * from it, locks the controls, asks the provider to host and starts watch_, whose result arrives
 * in OnFileScreenEvent and leads to the lobby or to Fail. Refuse serves the refusals before the
 * lock and Fail those after it, so only Fail has anything to undo.
 */
#include "ui/frontend/lan/lan_saved_game_host_screen.h"

#include <algorithm>

#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/file_list_model.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/lan/lan_create_game_screen.h"
#include "ui/frontend/lan/lan_game_list_screen.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/lan/lan_saved_host_names.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/start/game_start_rules.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = lan_saved_host_names;
using platform::objects::Event;

}  // namespace

// Checks the file, reads its header and builds the request as for a new game, then overrides what
// a saved game needs. out is ready to use only when kStarted is returned, which here means the
// request is complete, not that a game runs.
SavedGameLoad MakeSavedLanGameRequest(const std::string& path, const std::string& playerName,
                                      frontend::HostedGameRequest& out) {
    const SavedGameLoad check = frontend::CheckSavedGameFile(path.c_str());
    if (check != SavedGameLoad::kStarted) return check;
    frontend::SavedGameFile file;
    if (file.ReadHeader(path.c_str()) != 1) return SavedGameLoad::kLoadFailed;
    // The map named in the header is used to build the request; afterwards mapPath is replaced by
    // the path of the save itself.
    if (!MakeLanGameRequest(file.mapPath().c_str(), playerName.c_str(), file.setup().speedIndex,
                            file.setup().settings, out))
        return SavedGameLoad::kMapMissing;
    // The description is made from the file: its setup's places, speed and settings. The host
    // sits down at the seat its slot held (the join value when the setup names none).
    out.mapPath = path;
    out.gameFlags = frontend::kGameFlagSavedGame;
    // The value is capped before it is narrowed: 0x100 becomes 0xFF, where a plain cast would turn
    // it into seat 0.
    out.hostSlot = frontend::SavedHostSeat(
        file.slots(), static_cast<std::uint8_t>(std::min<std::uint32_t>(file.networkStartValue(), 0xFF)));
    return SavedGameLoad::kStarted;
}

LanSavedGameHostScreen::LanSavedGameHostScreen(Frame* const parent)
    : FileLoadScreen(parent, kTokenMainMenu,
                     {lan_names::kFileListDefinition, names::kListArea, lan_names::kMapInfoDefinition,
                      names::kMapArea, names::kCreateButton, names::kBackButton},
                     kLanListRow) {}

// The watch was started with this screen as its target, so it must not outlive it.
LanSavedGameHostScreen::~LanSavedGameHostScreen() {
    watch_.Stop();
}

bool LanSavedGameHostScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    if (!FindFileFrames(context)) return false;
    ShowFileList(frontend::kFileKindSavedGames);
    return true;
}

// A null name rescans the list without a popup.
void LanSavedGameHostScreen::Refuse(const char* const stringName) {
    list()->RequestRescan();
    if (stringName != nullptr)
        ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), 0, nullptr, 0, 4, true);
}

// Stops the watch before the provider is reset, then gives back the controls and key input that
// Create took away.
void LanSavedGameHostScreen::Fail(const char* const stringName) {
    watch_.Stop();
    NetResetProvider();
    UnlockControls();
    SetScreenKeyInput(true);
    list()->RequestRescan();
    ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), 0, nullptr, 0, 4, true);
}

// True means only that hosting was accepted; the game exists once kGameCreated reports success.
bool LanSavedGameHostScreen::Create() {
    if (busy() || leaving()) return false;
    if (!list()->IsFileSelected()) {
        ShowMessagePopup(kPopupLayoutOk, ScreenText(names::kNoFileString).c_str(), 0, nullptr, 0, 4, true);
        return false;
    }
    frontend::HostedGameRequest request;
    switch (MakeSavedLanGameRequest(list()->GetSelectedFullPath(), LanPlayerName(), request)) {
        case SavedGameLoad::kLoadFailed:
            // Gone or damaged since it was listed: the list catches up, nothing to say.
            Refuse(nullptr);
            return false;
        case SavedGameLoad::kMapMissing:
            Refuse(names::kMapMissingString);
            return false;
        case SavedGameLoad::kMapMismatch:
            Refuse(names::kMapChangedString);
            return false;
        case SavedGameLoad::kStarted:
            break;
    }
    // Locked before hosting, so no second Create can start while the result is awaited.
    LockControls();
    SetScreenKeyInput(false);
    if (!frontend::HostGame(net_names::kProviderTcp, request)) {
        // No result follows a refused host: the error path runs at once.
        Fail(names::kCreateFailedString);
        return false;
    }
    watch_.Start(this, kGameCreated);
    return true;
}

int LanSavedGameHostScreen::OnFileScreenEvent(const std::int32_t value, Event* const event) {
    if (value != kGameCreated) return 1;
    // The watch has done its work with the first result, good or bad, so it ends before either
    // path goes on.
    watch_.Stop();
    if (!frontend::GameCreatedWatch::Created(event)) {
        Fail(names::kCreateFailedString);
        return 1;
    }
    // After the game the front end returns to this screen and not to the game list.
    SetReturnScreenRow(kSavedGameHostRow);
    Leave(kLobbyRow);
    return 1;
}

}  // namespace tessera
