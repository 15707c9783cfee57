#include "ui/frontend/saves/saved_game_load_screen.h"

#include <filesystem>

#include "net/net_session.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

using platform::objects::Event;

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

SavedGameLoadScreen::SavedGameLoadScreen(Frame* const parent) : FrontEndScreen(parent, kTokenSinglePlayer) {}

SavedGameLoadScreen::~SavedGameLoadScreen() {
    FrameRegistry::Unregister(this);
}

bool SavedGameLoadScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    list_ = CreateUnderArea<frontend::FileListFrame>("FileList", kListArea, context, listFrame_);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>("MapInformationPanel", kMapArea, context, mapFrame_);
    start_ = FindNamedFrame<ControlFrame>(kStartButton, context);
    back_ = FindNamedFrame<ControlFrame>(kBackButton, context);
    if (list_ == nullptr || mapInfo_ == nullptr || start_ == nullptr || back_ == nullptr) return false;
    NetResetProvider();
    start_->SetHandler(kControlClickEvent, this, kStart, true);
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    start_->SetEnabled(true);
    back_->SetEnabled(true);
    FrameRegistry::Register(this, kKeyEscape);
    Enter();
    frontend::StartFileList(*list_, kSavedGameKind, *this, kSelected, kStart);
    if (!list_->IsFileSelected()) SetFocus(back_, true, 0, nullptr);
    return true;
}

void SavedGameLoadScreen::ShowSelection() {
    mapInfo_->Clear();
    if (!list_->IsFileSelected()) return;
    frontend::SavedGameFile file;
    if (file.ReadHeader(list_->GetSelectedFullPath().c_str()) != 1) {
        list_->RequestRescan();
        return;
    }
    mapInfo_->SetMapPath(file.mapPath().c_str());
}

bool SavedGameLoadScreen::Start() {
    if (busy() || leaving()) return false;
    if (!list_->IsFileSelected()) {
        Popup(kNoFileString);
        return false;
    }
    // Under the data folder, whatever the working folder is.
    const std::string path = list_->GetSelectedFullPath();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        // Deleted since it was listed: the list catches up, nothing to say.
        list_->RequestRescan();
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
        case SavedGameLoad::kStarted:
            break;
    }
    frontend::HostedGameRequest request;
    request.name = ScreenText(kGameNameString).substr(0, frontend::kGameNameBytes - 1);
    request.mapPath = path;
    request.gameFlags = frontend::kGameFlagSavedGame;
    request.hostName = ScreenText(kHostNameString).substr(0, 15);
    lock_.Lock({start_, back_, list_});
    SetScreenKeyInput(false);
    if (!host_.Host(request)) {
        OnHostedGameFailed(kUnreadableString);
        return false;
    }
    return true;
}

void SavedGameLoadScreen::OnHostedGameReady() {
    SetReturnScreenRow(kSinglePlayerRow);
    Leave(kGameLaunchRow);
}

void SavedGameLoadScreen::OnHostedGameFailed(const char* const stringName) {
    lock_.Unlock();
    SetScreenKeyInput(true);
    Popup(stringName);
}

void SavedGameLoadScreen::Leave(const int row) {
    if (leaving()) return;
    FrameRegistry::Unregister(this);
    LeaveToRow(row);
}

void SavedGameLoadScreen::FinishLeaving(const int row) {
    // The game start switches to the launch row itself.
    if (row == kGameLaunchRow) return;
    FrontEndScreen::FinishLeaving(row);
}

void SavedGameLoadScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || busy() || leaving()) return;
    PlayInterfaceSoundA();
    Leave(kSinglePlayerRow);
}

int SavedGameLoadScreen::OnScreenEvent(const std::int32_t value, Event* /*event*/) {
    switch (value) {
        case kStart:
            Start();
            return 1;
        case kBack:
            if (!busy()) Leave(kSinglePlayerRow);
            return 1;
        case kSelected:
            ShowSelection();
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
