/*
 * Runs the screen that hosts a saved game through the online service. A picked file is previewed
 * by ShowSelection. The create button, Enter in the name box and the list's second handler share
 * kCreate, and Create turns the file into a request, the request into a game entry, and hands that
 * to the base class to send. Results return as kCreated events, pass through creation_ and end in
 * Answered. Until then creating() and the lock hold back a second request or a step back to the
 * game list.
 */
#include "ui/frontend/online/online_create_saved_game_screen.h"

#include <string>

#include "base/step_trace.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/file_list_model.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/lan/lan_saved_game_host_screen.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/online/online_game_names.h"
#include "ui/frontend/online/online_service_screen.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = online_saved_game_names;
namespace game_names = online_game_names;
using platform::objects::Event;

// Back leads to the game list, whose button opened this screen.
constexpr int kGameListSubScreen = 1;
// Used both as the name box's limit and for the cut in Create, so the two stay in step.
constexpr std::size_t kMaxGameName = frontend::kGameNameBytes - 1;

}  // namespace

OnlineCreateSavedGameScreen::OnlineCreateSavedGameScreen(Frame* const parent)
    : OnlineCreationScreen(
          parent, {kMessageClosed, kCreated},
          {"OnlineCreateSavedGameScreen::Creating", "OnlineCreateSavedGameScreen::Created"}) {}

OnlineCreateSavedGameScreen::~OnlineCreateSavedGameScreen() {
    // Also runs after Deactivate or BackToList has unregistered the screen; it covers a screen
    // destroyed while still shown, whose pointer the registry would otherwise keep.
    FrameRegistry::Unregister(this);
}

bool OnlineCreateSavedGameScreen::LoadFromDefinition(const std::int32_t context,
                                                     std::uint32_t /*creatorValue*/) {
    nameBox_ = FindNamedFrame<EditBoxFrame>(names::kNameBox, context);
    list_ = CreateUnderArea<frontend::FileListFrame>("FileList", names::kListArea, context, listFrame_);
    mapInfo_ =
        CreateUnderArea<MapInfoPanelFrame>("MapInformationPanel", names::kMapInfoArea, context, mapFrame_);
    create_ = FindNamedFrame<ControlFrame>(names::kCreateButton, context);
    back_ = FindNamedFrame<ControlFrame>(names::kBackButton, context);
    // All five are checked together before the first is used, so a failed load returns with no
    // handler set.
    if (nameBox_ == nullptr || list_ == nullptr || mapInfo_ == nullptr || create_ == nullptr ||
        back_ == nullptr)
        return false;
    create_->SetHandler(kControlClickEvent, this, kCreate, true);
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    create_->SetEnabled(true);
    back_->SetEnabled(true);
    nameBox_->SetMaxLength(static_cast<std::int32_t>(kMaxGameName));
    // Enter in the box counts as the create button. Escape gets its own number instead of kBack
    // because that case plays the sound itself and respects the lock.
    nameBox_->SetHandler(kEditEnterEvent, this, kCreate, true);
    nameBox_->SetHandler(kEditEscapeEvent, this, kCancelKey, true);
    Enter();
    frontend::StartFileList(*list_, frontend::kFileKindSavedGames, *this, kFileSelected, kCreate);
    return true;
}

void OnlineCreateSavedGameScreen::Activate() {
    TraceStep("OnlineCreateSavedGameScreen::Shown");
    FrameRegistry::Register(this, kKeyEscape);
    SetFocus(nameBox_, true, 0, nullptr);
}

void OnlineCreateSavedGameScreen::Deactivate() {
    FrameRegistry::Unregister(this);
}

void OnlineCreateSavedGameScreen::ShowSelection() {
    // Cleared first, so that both early returns leave an empty preview and not the map of the file
    // picked before.
    mapInfo_->Clear();
    if (!list_->IsFileSelected()) return;
    frontend::SavedGameFile file;
    if (file.ReadHeader(list_->GetSelectedFullPath().c_str()) != 1) {
        // Gone or damaged since it was listed: the list catches up.
        list_->RequestRescan();
        return;
    }
    mapInfo_->SetMapPath(file.mapPath().c_str());
}

bool OnlineCreateSavedGameScreen::Create() {
    // Several controls lead here, so a repeated press can arrive while the first request is still
    // being answered; it is dropped without a popup.
    if (creating() || lock_.locked() || leavingService()) return false;
    if (!list_->IsFileSelected()) {
        Refuse(names::kNoFileString);
        return false;
    }
    const std::string name(nameBox_->GetText().data(), nameBox_->GetText().size());
    // True for an empty name and for one of spaces alone: "   " is refused, while " a" passes and
    // keeps its leading space.
    if (name.find_first_not_of(' ') == std::string::npos) {
        nameBox_->SetText("", false);
        Refuse(game_names::kNameMissingString);
        return false;
    }
    frontend::HostedGameRequest request;
    // Fills the request from the saved file and the account's name. kStarted here means only that
    // the request is ready; nothing has been sent yet.
    switch (MakeSavedLanGameRequest(list_->GetSelectedFullPath(), frontend::GetOnlineState().AccountName(),
                                    request)) {
        case SavedGameLoad::kLoadFailed:
            // Gone or damaged since it was listed: the list catches up, nothing to say.
            list_->RequestRescan();
            return false;
        case SavedGameLoad::kMapMissing:
            list_->RequestRescan();
            Refuse(game_names::kMapMissingString);
            return false;
        case SavedGameLoad::kMapMismatch:
            list_->RequestRescan();
            Refuse(names::kMapChangedString);
            return false;
        case SavedGameLoad::kStarted:
            break;
    }
    // Set after the switch, so that whatever the saved file put into these two fields is replaced.
    request.name = name.substr(0, kMaxGameName);
    request.discoveryPort = 0;
    frontend::GameEntry entry;
    frontend::GameDescription saved;
    // The entry just built is read back at once, because StartCreation needs the map path in the
    // form the description holds and not the one in the request.
    if (!frontend::BuildHostedGameDescription(request, entry) || !frontend::ReadGameEntry(entry, saved)) {
        Refuse(game_names::kCreateFailedString);
        return false;
    }
    // The game is made from the short map path its description keeps.
    return StartCreation(entry, static_cast<std::uint8_t>(request.playerCount), saved.mapPath.data(),
                         request.hostSlot);
}

void OnlineCreateSavedGameScreen::OnCreationRefused() {
    // Answered calls this after the lock is released and before the message shows.
    list_->RequestRescan();
}

void OnlineCreateSavedGameScreen::BackToList() {
    // A running creation still sends its events to this screen, so the screen stays until the
    // answer has come.
    if (leavingService() || creating()) return;
    FrameRegistry::Unregister(this);
    if (serviceFrame() != nullptr) serviceFrame()->ShowSubScreen(kGameListSubScreen);
}

void OnlineCreateSavedGameScreen::OnKeyDown(FrameKeyEvent& event) {
    // Tested before the sound, so a locked screen stays silent.
    if (event.key != kKeyEscape || lock_.locked()) return;
    PlayInterfaceSoundA();
    BackToList();
}

int OnlineCreateSavedGameScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kFileSelected:
            ShowSelection();
            return 1;
        case kCreate:
            Create();
            return 1;
        case kBack:
            BackToList();
            return 1;
        case kCancelKey:
            if (lock_.locked()) return 1;
            PlayInterfaceSoundA();
            BackToList();
            return 1;
        case kMessageClosed:
            SetFocus(nameBox_, true, 0, nullptr);
            return 1;
        case kCreated:
            Answered(creation_.Answer(event));
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
