#pragma once
// A single-player game from its start to its end, on the same road as a network game: the
// session connects to the loopback provider and runs its game record, a new game starts on the
// map, the local player takes player 0, and the game's services are installed (the layer hooks
// of a running game, the handlers of commands 16 to 29, the in-game interface's clock hooks, so
// that the frame loop's session update steps the simulation). The end takes all of it back.

#include <cstdint>

namespace tessera {

// Starts the game on the map (a path, or a name under the data folder). False, with nothing
// running and the error log naming the map, when the session or the map cannot start it.
bool StartSinglePlayerGame(const char* mapPath);
// The same road for a game hosted with the flags: a saved game (the saved-game flag, mapPath
// naming the saved file) continues where it was saved. The settings are added to the fixed seed
// (the players fixed as the map sets them seat its computers).
bool StartHostedGame(const char* mapPath, std::uint32_t gameFlags, std::uint32_t settings = 0);
// Plays a replay file back: the session opens it and serves it over record 1, which plays it into
// record 0 on the map its game names. False, with nothing running and the error log naming the
// file and the reason, when the file cannot be read or its game cannot start.
bool StartReplayGame(const char* replayPath);
// Ends the game that StartSinglePlayerGame or StartReplayGame started (logging its game time and
// state digest); nothing without one.
void EndSinglePlayerGame();
bool IsSinglePlayerGameRunning();
// Gives the front end's game start the services a running game installs (the layer hooks, the
// sound events), from the start-up to the stop (RemoveFrontEndGameStart); a game started without
// them (StartSinglePlayerGame in a test) installs them for itself until it ends.
void InstallFrontEndGameStart();
void RemoveFrontEndGameStart();

}  // namespace tessera
