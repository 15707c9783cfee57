/*
 * Lists the replays, shows the map and player count of the selected one, and plays it when a check
 * finds it ready. LoadFromDefinition has to succeed first, since it finds the frames the other
 * methods use without testing them. ShowSelection and Start each run CheckReplayFile on the
 * selected path: the first fills the panel from the facts, the second picks a popup or playback.
 */
#include "ui/frontend/replays/replay_load_screen.h"

#include "base/game_utilities.h"
#include "net/net_session.h"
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

constexpr std::size_t kTextSize = 512;

std::string Text(const char* const name) {
    return DefinitionTextOr(name, name, kTextSize);
}

void Popup(const std::string& text) {
    ShowMessagePopup(kPopupLayoutOk, text.c_str(), 0, nullptr, 0, 4, true);
}

}  // namespace

ReplayLoadScreen::ReplayLoadScreen(Frame* const parent)
    : FileLoadScreen(parent, kTokenSinglePlayer,
                     {"FileList", names::kListArea, "MapInformationPanel", names::kMapArea,
                      names::kStartButton, names::kBackButton},
                     kSinglePlayerRow) {}

bool ReplayLoadScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    playerCount_ = FindNamedFrame<TextFrame>(names::kPlayerCountText, context);
    if (!FindFileFrames(context) || playerCount_ == nullptr) return false;
    NetResetProvider();
    list()->SetPinnedFile(NetLastReplayPath(), Text(names::kLastReplayString));
    ShowFileList(frontend::kFileKindReplays);
    return true;
}

void ReplayLoadScreen::ShowSelection() {
    // Emptied before the early returns, so that no selection or an unreadable file does not leave
    // the previous replay's facts on show.
    mapInfo()->Clear();
    playerCount_->SetText("");
    if (!list()->IsFileSelected()) return;
    const frontend::ReplayFacts facts = frontend::CheckReplayFile(list()->GetSelectedFullPath());
    // Only an unreadable file stops here; a replay whose map is missing or that another build
    // recorded still shows its map path and player count.
    if (facts.check == frontend::ReplayCheck::kUnreadable) return;
    mapInfo()->SetMapPath(facts.mapPath.c_str());
    playerCount_->SetText(std::to_string(facts.players).c_str());
}

bool ReplayLoadScreen::Start() {
    if (leaving()) return false;
    if (!list()->IsFileSelected()) {
        Popup(Text(names::kNoFileString));
        return false;
    }
    const std::string path = list()->GetSelectedFullPath();
    // Checked afresh, not remembered from ShowSelection, because the file or its map can vanish in
    // between.
    const frontend::ReplayFacts facts = frontend::CheckReplayFile(path);
    switch (facts.check) {
        case frontend::ReplayCheck::kUnreadable:
            // Gone since it was listed: the list catches up too.
            list()->RequestRescan();
            Popup(frontend::WithName(Text(names::kUnreadableString), facts.reason));
            return false;
        case frontend::ReplayCheck::kMapMissing:
            Popup(frontend::WithName(Text(names::kMapMissingString), facts.mapPath));
            return false;
        // The inner call fills the first "%s" with the replay's build and the outer one the next
        // with this build, so the text must name them in that order.
        case frontend::ReplayCheck::kOtherBuild:
            // The list plays only what this build recorded; the main menu's last replay may ask.
            Popup(frontend::WithName(
                frontend::WithName(Text(names::kOtherBuildString), std::to_string(facts.build)),
                std::to_string(kBuildNumber)));
            return false;
        case frontend::ReplayCheck::kReady:
            break;
    }
    // Only kReady gets this far, as the other cases return false after their popup.
    return Play(path);
}

bool ReplayLoadScreen::Play(const std::string& path) {
    frontend::WatchReplay(path, kSinglePlayerRow);
    return true;
}

}  // namespace tessera
