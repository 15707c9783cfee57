#pragma once
// The computer players' place in a running game: the units' and the map script's ports to them
// and the map's start locations are installed with the game's hooks, the computer players start when the game
// launches and their tables go when it closes.

namespace tessera {

class Game;

// The map whose start locations the computer players read. Both forget the computer players'
// tables: the objects they named belong to a game that is gone or never opened.
void InstallComputerPlayerHooks(const char* mapPath);
void RemoveComputerPlayerHooks();
// Every computer slot of the launched game gets its computer player (a loaded game brings its own).
void StartGameComputerPlayers(Game& game);
// Before the game's objects go.
void EndGameComputerPlayers();

}  // namespace tessera
