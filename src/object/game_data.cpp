#include "object/game_data.h"

#include "base/message_log.h"

namespace tessera {

namespace {

bool gGameDataStarted = false;
// The game-data records later game code uses; none of them exists yet.
constexpr int kGameDataRecords = 8;

}  // namespace

void StartGameData() {
    if (gGameDataStarted) return;
    gGameDataStarted = true;
    LogMessageF(3, "game data: %d records not yet available", kGameDataRecords);
}

void ReleaseGameData() {
    gGameDataStarted = false;
}

bool IsGameDataStarted() {
    return gGameDataStarted;
}

}  // namespace tessera
