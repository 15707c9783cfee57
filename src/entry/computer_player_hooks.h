#pragma once
// The computer players' place in a running game: the units' and the map script's ports to them
// and the map's start locations, which InstallComputerPlayerHooks (layer_hooks.h) installs as the
// game opens; the computer players start when the game launches and their tables go when it closes.

namespace tessera {

class AIProductionRequests;
class AIStartLocations;
class ComputerPlayers;
class ComputerScriptStarts;
class Game;

// The map's start locations, read from the map set last ("" for none).
AIStartLocations& MapComputerStartLocations();
void SetComputerStartMap(const char* mapPath);
ComputerPlayers& GameComputerPlayerService();
AIProductionRequests& GameComputerProduction();
// The map script's requests for a seat's computer script.
ComputerScriptStarts& MapScriptComputerStarts();
// Forgets the computer players' tables: the objects they named belong to a game that is gone or
// never opened.
void ForgetComputerPlayerTables();
// Every computer slot of the launched game gets its computer player (a loaded game brings its own).
void StartGameComputerPlayers(Game& game);
// Before the game's objects go.
void EndGameComputerPlayers();

}  // namespace tessera
