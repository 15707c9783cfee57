#pragma once

namespace tessera {

// Start step of the game data records that later game code uses, and its stop step. Both are
// safe to call in any order and more than once.
void StartGameData();
void ReleaseGameData();
// True between StartGameData and ReleaseGameData.
bool IsGameDataStarted();

}  // namespace tessera
