/*
 * Lets the player pick a saved game file and hosts it. Loading finds the frames and fills the file
 * list; Start then checks the selected file, locks the controls and passes a request to the host
 * member. The outcome comes back through one of two callbacks: ready leaves for the launch row,
 * failed unlocks the controls and shows a popup. Refusals before the lock leave the screen usable
 * as it was.
 */
#include "ui/frontend/saves/saved_game_load_screen.h"

#include <filesystem>

#include "net/net_session.h"
#include "ui/frames/control_frame.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

constexpr const char* kListArea = "SavedLoadListArea";
constexpr const char* kMapArea = "SavedLoadMapArea";
constexpr const char* kStartButton = "SavedLoadStartButton";
constexpr const char* kBackButton = "SavedLoadBackButton";
constexpr const char* kNoFileString = "SavedLoadNoFile";
constexpr const char* kUnreadableString = "SavedLoadUnreadable";
constexpr const char* kMapMissingString = "MapMissing";
constexpr const char* kMapChangedString = "SavedLoadMapChanged";
constexpr const char* kGameNameString = "LocalGameName";
constexpr const char* kHostNameString = "LocalPlayerName";
constexpr int kSavedGameKind = 1;

void Popup(const char* const stringName) {
    ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), 0, nullptr, 0, 4, true);
}

}  // namespace

SavedGameLoadScreen::SavedGameLoadScreen(Frame* const parent)
    : FileLoadScreen(parent, kTokenSinglePlayer,
                     {"FileList", kListArea, "MapInformationPanel", kMapArea, kStartButton, kBackButton},
                     kSinglePlayerRow) {}

bool SavedGameLoadScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    // Without its frames the screen fails here, before the provider is reset or the list is
    // filled.
    if (!FindFileFrames(context)) return false;
    NetResetProvider();
    actionButton()->SetEnabled(true);
    backButton()->SetEnabled(true);
    ShowFileList(kSavedGameKind);
    return true;
}

bool SavedGameLoadScreen::Start() {
    if (busy() || leaving()) return false;
    if (!list()->IsFileSelected()) {
        Popup(kNoFileString);
        return false;
    }
    // Under the data folder, whatever the working folder is.
    const std::string path = list()->GetSelectedFullPath();
    // The overload with an error code does not throw; a path that cannot be queried counts as gone
    // and leads to the rescan.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        // Deleted since it was listed: the list catches up, nothing to say.
        list()->RequestRescan();
        return false;
    }
    switch (frontend::CheckSavedGameFile(path.c_str())) {
        case SavedGameLoad::kLoadFailed:
            Popup(kUnreadableString);
            return false;
        case SavedGameLoad::kMapMissing:
            Popup(kMapMissingString);
            return false;
        case SavedGameLoad::kMapMismatch:
            // Another map under the saved map's name would not continue the saved game.
            Popup(kMapChangedString);
            return false;
        // Here this value only means that the checks passed. Nothing has been started yet; the
        // hosting below does that.
        case SavedGameLoad::kStarted:
            break;
    }
    frontend::HostedGameRequest request;
    // One byte is left for the terminating zero, so the name still fits a buffer of
    // kGameNameBytes.
    request.name = ScreenText(kGameNameString).substr(0, frontend::kGameNameBytes - 1);
    request.mapPath = path;
    request.gameFlags = frontend::kGameFlagSavedGame;
    request.hostName = ScreenText(kHostNameString).substr(0, 15);
    // Locked before hosting, because the failure callback undoes exactly these two steps.
    LockControls();
    SetScreenKeyInput(false);
    if (!host_.Host(request)) {
        // An immediate refusal takes the same way out as a later failure, so the controls and key
        // input come back in both cases.
        OnHostedGameFailed(kUnreadableString);
        return false;
    }
    return true;
}

void SavedGameLoadScreen::OnHostedGameReady() {
    // Set before leaving, so that the row to return to is already known when the game launch takes
    // over.
    SetReturnScreenRow(kSinglePlayerRow);
    Leave(kGameLaunchRow);
}

void SavedGameLoadScreen::OnHostedGameFailed(const char* const stringName) {
    UnlockControls();
    SetScreenKeyInput(true);
    Popup(stringName);
}

void SavedGameLoadScreen::FinishLeaving(const int row) {
    // The game start switches to the launch row itself.
    if (row == kGameLaunchRow) return;
    FrontEndScreen::FinishLeaving(row);
}

}  // namespace tessera
