#pragma once
// What the score screen shows of a finished game, taken from the game and the session as the
// game ends (before the game and its record are gone), and handed to the score screen through
// the screen manager's transfer block.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/frontend/score/score_table.h"
#include "ui/frontend/screen_manager.h"

namespace tessera {

class Game;

namespace frontend {

struct ScoreSnapshot final : ScreenTransfer {
    std::vector<ScorePlayer> players;
    // Index in players of the local player; -1 when the local player is not listed.
    int localPlayer = -1;
    std::uint32_t gameTimeMs = 0;
};

// The players who took part (a playing or departed user or computer, not an observer), in slot
// order, with the setup's colour, race and team; a player without a name from the game or the
// session is named by its number through the definition string.
std::unique_ptr<ScoreSnapshot> CaptureScoreSnapshot(const Game& game, std::uint32_t gameTimeMs, int record);

// The front end after a game: the score screen with the snapshot when the front end has a row
// to return to (the score screen's Continue goes there), else the return row as before.
void ReturnToFrontEndAfterGame(ScreenManager& screens, std::unique_ptr<ScoreSnapshot> score);

}  // namespace frontend
}  // namespace tessera
