#include "ui/frontend/replays/replay_load_screen.h"

#include "base/game_utilities.h"
#include "net/net_session.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/file_list_model.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/maps/map_info_panel_frame.h"
#include "ui/frontend/replays/replay_file_name.h"
#include "ui/frontend/replays/replay_screen_names.h"
#include "ui/frontend/replays/replay_watch.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = replay_screen_names;
using platform::objects::Event;

constexpr std::size_t kTextSize = 512;

std::string Text(const char* const name) {
    return DefinitionTextOr(name, name, kTextSize);
}

void Popup(const std::string& text) {
    ShowMessagePopup(kPopupLayoutOk, text.c_str(), 0, nullptr, 0, 4, true);
}

}  // namespace

ReplayLoadScreen::ReplayLoadScreen(Frame* const parent) : FrontEndScreen(parent, kTokenSinglePlayer) {}

ReplayLoadScreen::~ReplayLoadScreen() {
    FrameRegistry::Unregister(this);
}

bool ReplayLoadScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    list_ = CreateUnderArea<frontend::FileListFrame>("FileList", names::kListArea, context, listFrame_);
    mapInfo_ = CreateUnderArea<MapInfoPanelFrame>("MapInformationPanel", names::kMapArea, context, mapFrame_);
    playerCount_ = FindNamedFrame<TextFrame>(names::kPlayerCountText, context);
    start_ = FindNamedFrame<ControlFrame>(names::kStartButton, context);
    back_ = FindNamedFrame<ControlFrame>(names::kBackButton, context);
    if (list_ == nullptr || mapInfo_ == nullptr || playerCount_ == nullptr || start_ == nullptr ||
        back_ == nullptr)
        return false;
    NetResetProvider();
    start_->SetHandler(kControlClickEvent, this, kStart, true);
    back_->SetHandler(kControlClickEvent, this, kBack, true);
    FrameRegistry::Register(this, kKeyEscape);
    Enter();
    list_->SetPinnedFile(NetLastReplayPath(), Text(names::kLastReplayString));
    frontend::StartFileList(*list_, frontend::kFileKindReplays, *this, kSelected, kStart);
    if (!list_->IsFileSelected()) SetFocus(back_, true, 0, nullptr);
    return true;
}

void ReplayLoadScreen::ShowSelection() {
    mapInfo_->Clear();
    playerCount_->SetText("");
    if (!list_->IsFileSelected()) return;
    const frontend::ReplayFacts facts = frontend::CheckReplayFile(list_->GetSelectedFullPath());
    if (facts.check == frontend::ReplayCheck::kUnreadable) return;
    mapInfo_->SetMapPath(facts.mapPath.c_str());
    playerCount_->SetText(std::to_string(facts.players).c_str());
}

bool ReplayLoadScreen::Start() {
    if (leaving()) return false;
    if (!list_->IsFileSelected()) {
        Popup(Text(names::kNoFileString));
        return false;
    }
    const std::string path = list_->GetSelectedFullPath();
    const frontend::ReplayFacts facts = frontend::CheckReplayFile(path);
    switch (facts.check) {
        case frontend::ReplayCheck::kUnreadable:
            // Gone since it was listed: the list catches up too.
            list_->RequestRescan();
            Popup(frontend::WithName(Text(names::kUnreadableString), facts.reason));
            return false;
        case frontend::ReplayCheck::kMapMissing:
            Popup(frontend::WithName(Text(names::kMapMissingString), facts.mapPath));
            return false;
        case frontend::ReplayCheck::kOtherBuild:
            // The list plays only what this build recorded; the main menu's last replay may ask.
            Popup(frontend::WithName(
                frontend::WithName(Text(names::kOtherBuildString), std::to_string(facts.build)),
                std::to_string(kBuildNumber)));
            return false;
        case frontend::ReplayCheck::kReady:
            break;
    }
    return Play(path);
}

bool ReplayLoadScreen::Play(const std::string& path) {
    frontend::WatchReplay(path, kSinglePlayerRow);
    return true;
}

void ReplayLoadScreen::Leave(const int row) {
    if (leaving()) return;
    FrameRegistry::Unregister(this);
    LeaveToRow(row);
}

void ReplayLoadScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || leaving()) return;
    PlayInterfaceSoundA();
    Leave(kSinglePlayerRow);
}

int ReplayLoadScreen::OnScreenEvent(const std::int32_t value, Event* /*event*/) {
    switch (value) {
        case kStart:
            Start();
            return 1;
        case kBack:
            Leave(kSinglePlayerRow);
            return 1;
        case kSelected:
            ShowSelection();
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
