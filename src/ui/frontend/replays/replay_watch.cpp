/*
 * Checks replay files, and starts and leaves their playback one frame after the request.
 * WatchReplay and the in-game leave only note what is wanted in one shared WatchState and register
 * a handler for the elapsed-time event; that handler then starts the pending path or ends the
 * watched replay. RunPendingReplayStart and LeaveWatchedReplay may also be called directly, and
 * cancel the waiting handler first. A leave does nothing until a start has succeeded.
 */
#include "ui/frontend/replays/replay_watch.h"

#include <vector>

#include "base/game_utilities.h"
#include "net/replay_stream.h"
#include "platform/objects/event_dispatch.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/replays/replay_screen_names.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/menu/game_menu_services.h"

namespace tessera::frontend {
namespace {

namespace objects = platform::objects;

using replay_screen_names::kStartFailedString;

void Popup(const char* const text) {
    ShowMessagePopup(kPopupLayoutOk, text, 0, nullptr, 0, 4, true);
}

struct WatchState {
    // The replay waiting to start at the next frame.
    std::string pending;
    bool watched = false;
    bool leaving = false;
    int returnRow = kNoScreenRow;
};

WatchState& Watch() {
    static WatchState state;
    return state;
}

int OnNextFrame(std::int32_t, objects::Event*);

void CancelNextFrame() {
    objects::UnregisterLibraryEventHandler(objects::kLibraryEventElapsedTime, &OnNextFrame);
}

int OnNextFrame(std::int32_t, objects::Event*) {
    if (!Watch().pending.empty()) {
        if (!RunPendingReplayStart()) Popup(DefinitionTextOr(kStartFailedString, kStartFailedString).c_str());
    } else if (Watch().leaving) {
        LeaveWatchedReplay();
    }
    CancelNextFrame();
    return 0;
}

void AtNextFrame() {
    // Unregistering first keeps two requests within one frame from registering the handler twice.
    CancelNextFrame();
    objects::RegisterLibraryEventHandler(objects::kLibraryEventElapsedTime, &OnNextFrame);
}

// The in-game leave: the interface whose button asked goes with the replay, so not from its click.
void LeaveAtNextFrame() {
    if (!Watch().watched) return;
    Watch().leaving = true;
    AtNextFrame();
}

bool NeverNow() {
    return false;
}

}  // namespace

ReplayFacts CheckReplayFile(const std::string& path) {
    ReplayFacts facts;
    ReplayGameInfo info;
    std::vector<std::uint8_t> records;
    // facts.check starts as kUnreadable, so the early returns need to set only the reason.
    if (!ReadReplayFile(path.c_str(), info, records, facts.reason)) return facts;
    GameDescription game;
    if (!ReadGameEntry(info.description, game)) {
        facts.reason = "its game does not read";
        return facts;
    }
    facts.version = info.head.value;
    facts.build = info.head.Build();
    // The recorder is not among info.players: three entries there make four players.
    facts.players = 1 + info.players.size();
    facts.mapPath = game.mapPath.data();
    // Another build's replay is refused before its map is looked for.
    if (facts.version != kReplayHeadValue || facts.build != static_cast<std::uint32_t>(kBuildNumber)) {
        facts.check = ReplayCheck::kOtherBuild;
    } else if (!IsAcceptedRemotePath(facts.mapPath.c_str()) || !MapFileOpens(facts.mapPath)) {
        // The path test runs first, so a path it refuses is not opened; a refused path and a map
        // that does not open give the same result.
        facts.check = ReplayCheck::kMapMissing;
    } else {
        facts.check = ReplayCheck::kReady;
    }
    return facts;
}

// A second call before the next frame replaces both path and row, so the last request wins; an
// empty path leaves an earlier request standing.
void WatchReplay(const std::string& path, const int returnRow) {
    if (path.empty()) return;
    Watch().pending = path;
    Watch().returnRow = returnRow;
    AtNextFrame();
}

bool RunPendingReplayStart() {
    CancelNextFrame();
    // The path is taken out before the start is tried, so a replay that cannot start is not tried
    // again. A moved-from string has no promised content, hence the clear.
    const std::string path = std::move(Watch().pending);
    Watch().pending.clear();
    if (path.empty() || !StartReplayByHooks(path.c_str())) return false;
    Watch().watched = true;
    Watch().leaving = false;
    return true;
}

bool IsReplayWatched() {
    return Watch().watched;
}

void LeaveWatchedReplay() {
    CancelNextFrame();
    if (!Watch().watched) return;
    const int row = Watch().returnRow;
    // The row is copied out before this reset wipes it, and the reset comes before the hooks, so a
    // second leave made while the replay ends finds nothing watched and returns.
    Watch() = WatchState{};
    EndReplayByHooks();
    if (ScreenManager* const screens = FindScreenManager()) {
        SetReturnScreenRow(row);
        screens->RestoreFrontEnd();
    }
}

const GameMenuServices& ReplayMenuServices() {
    // A replay is neither saved nor loaded over; leaving it goes back to the front end.
    class ReplayMenus final : public GameMenuServices {
      public:
        bool MaySave() const override { return NeverNow(); }
        bool MayLoad() const override { return NeverNow(); }
        void EndGame() const override { LeaveAtNextFrame(); }
    };
    static const ReplayMenus kServices;
    return kServices;
}

}  // namespace tessera::frontend
