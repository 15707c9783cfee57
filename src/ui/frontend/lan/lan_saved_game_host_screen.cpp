#include "ui/frontend/lan/lan_saved_game_host_screen.h"

#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/file_list_model.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/lan/lan_create_game_screen.h"
#include "ui/frontend/lan/lan_game_list_screen.h"
#include "ui/frontend/lan/lan_names.h"
#include "ui/frontend/lan/lan_saved_host_names.h"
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

namespace names = lan_saved_host_names;
using platform::objects::Event;

}  // namespace

SavedGameLoad MakeSavedLanGameRequest(const std::string& path, const std::string& playerName,
                                      frontend::HostedGameRequest& out) {
    const SavedGameLoad check = frontend::CheckSavedGameFile(path.c_str());
    if (check != SavedGameLoad::kStarted) return check;
    frontend::SavedGameFile file;
    if (file.ReadHeader(path.c_str()) != 1) return SavedGameLoad::kLoadFailed;
    if (!MakeLanGameRequest(file.mapPath().c_str(), playerName.c_str(), file.setup().speedIndex,
                            file.setup().settings, out))
        return SavedGameLoad::kMapMissing;
    // The description is made from the file: its setup's places, speed and settings.
    out.mapPath = path;
    out.gameFlags = frontend::kGameFlagSavedGame;
    return SavedGameLoad::kStarted;
}

LanSavedGameHostScreen::LanSavedGameHostScreen(Frame* const parent)
    : FrontEndScreen(parent, kTokenMainMenu) {}

LanSavedGameHostScreen::~LanSavedGameHostScreen() {
    watch_.Stop();
    FrameRegistry::Unregister(this);
}

bool LanSavedGameHostScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    list_ = CreateUnderArea<frontend::FileListFrame>(lan_names::kFileListDefinition, names::kListArea,
                                                     context, listFrame_);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>(lan_names::kMapInfoDefinition, names::kMapArea, context,
                                                  mapFrame_);
    create_ = FindNamedFrame<ControlFrame>(names::kCreateButton, context);
    back_ = FindNamedFrame<ControlFrame>(names::kBackButton, context);
    if (list_ == nullptr || mapInfo_ == nullptr || create_ == nullptr || back_ == nullptr) return false;
    create_->SetHandler(kControlClickEvent, this, kCreate, true);
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    FrameRegistry::Register(this, kKeyEscape);
    Enter();
    frontend::StartFileList(*list_, frontend::kFileKindSavedGames, *this, kSelected, kCreate);
    if (!list_->IsFileSelected()) SetFocus(back_, true, 0, nullptr);
    return true;
}

void LanSavedGameHostScreen::ShowSelection() {
    mapInfo_->Clear();
    if (!list_->IsFileSelected()) return;
    frontend::SavedGameFile file;
    if (file.ReadHeader(list_->GetSelectedFullPath().c_str()) != 1) {
        list_->RequestRescan();
        return;
    }
    mapInfo_->SetMapPath(file.mapPath().c_str());
}

void LanSavedGameHostScreen::Refuse(const char* const stringName) {
    list_->RequestRescan();
    if (stringName != nullptr)
        ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), 0, nullptr, 0, 4, true);
}

void LanSavedGameHostScreen::Fail(const char* const stringName) {
    watch_.Stop();
    NetResetProvider();
    lock_.Unlock();
    SetScreenKeyInput(true);
    list_->RequestRescan();
    ShowMessagePopup(kPopupLayoutOk, ScreenText(stringName).c_str(), 0, nullptr, 0, 4, true);
}

bool LanSavedGameHostScreen::Create() {
    if (busy() || leaving()) return false;
    if (!list_->IsFileSelected()) {
        ShowMessagePopup(kPopupLayoutOk, ScreenText(names::kNoFileString).c_str(), 0, nullptr, 0, 4, true);
        return false;
    }
    frontend::HostedGameRequest request;
    switch (MakeSavedLanGameRequest(list_->GetSelectedFullPath(), LanPlayerName(), request)) {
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
    lock_.Lock({create_, back_, list_});
    SetScreenKeyInput(false);
    if (!frontend::HostGame(net_names::kProviderTcp, request)) {
        // No result follows a refused host: the error path runs at once.
        Fail(names::kCreateFailedString);
        return false;
    }
    watch_.Start(this, kGameCreated);
    return true;
}

void LanSavedGameHostScreen::Leave(const int row) {
    if (leaving()) return;
    FrameRegistry::Unregister(this);
    LeaveToRow(row);
}

void LanSavedGameHostScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || busy() || leaving()) return;
    PlayInterfaceSoundA();
    Leave(kLanListRow);
}

int LanSavedGameHostScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kCreate:
            Create();
            return 1;
        case kBack:
            if (!busy()) Leave(kLanListRow);
            return 1;
        case kSelected:
            ShowSelection();
            return 1;
        case kGameCreated: {
            watch_.Stop();
            if (!frontend::GameCreatedWatch::Created(event)) {
                Fail(names::kCreateFailedString);
                return 1;
            }
            SetReturnScreenRow(kSavedGameHostRow);
            Leave(kLobbyRow);
            return 1;
        }
        default:
            return 1;
    }
}

}  // namespace tessera
