#pragma once
// Watching a replay from the front end. The file is checked first: it reads, its game names a map
// under the maps folder that opens, and it tells which build recorded it (another build's replay
// may not play as it was recorded, so the screen asks first). The game start above the front end
// then plays it back; the in-game menus' leave ends it at the next frame and brings back the
// screen it was started from.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/game/menu/game_menu_services.h"

namespace tessera::frontend {

enum class ReplayCheck { kReady, kOtherBuild, kUnreadable, kMapMissing };

struct ReplayFacts {
    ReplayCheck check = ReplayCheck::kUnreadable;
    std::string mapPath;
    // The recorded player and the others the replay holds.
    std::size_t players = 0;
    std::uint32_t version = 0;
    std::uint32_t build = 0;
    // Why an unreadable file does not read.
    std::string reason;
};

// The facts of the replay file; an unreadable file has none but the reason.
ReplayFacts CheckReplayFile(const std::string& path);

// Plays the file back at the next frame (the screen that asked goes with the front end, so not
// from its click); once it is left the front end comes back at the row. When it cannot start,
// nothing runs and a popup says so over the screen that asked.
void WatchReplay(const std::string& path, int returnRow);
// Starts the replay waiting for the next frame now; false without one or when it cannot start.
bool RunPendingReplayStart();
// A replay started by WatchReplay is being watched.
bool IsReplayWatched();
// Ends the watched replay now and brings back the front end (the in-game leave does it at the
// next frame, out of the click that asked).
void LeaveWatchedReplay();

// The in-game menus' services while a replay plays: nothing is saved or loaded, and the leave
// ends a watched replay at the next frame.
const GameMenuServices& ReplayMenuServices();

}  // namespace tessera::frontend
