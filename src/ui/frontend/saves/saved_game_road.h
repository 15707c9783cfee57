#pragma once
// Saving the running game and loading a saved one on the session road. A save writes the map,
// the game's setup (its entry and slots) and the game's parts; a load checks the file and its
// map first, then ends the running game and hosts the saved one on the loopback provider, where
// it starts in the saved-game mode: the setup seats the players again, and the game continues
// from its saved state instead of the map's start.

#include <cstdint>
#include <string>

#include "ui/game/menu/game_menu_services.h"

namespace tessera::frontend {

struct GameDescription;

// Writes the running game to the file; false when no game runs, its map path cannot be kept
// in a saved game, or the file cannot be written (the old file then stays).
bool SaveRunningGame(const char* path, const char* description);

// The checks of a load, in order: the header (build, reads, a map path) and the framing of the
// game's parts after it, the map exists (a relative map path is under the data folder), the map
// is the one saved on. kStarted when all hold.
SavedGameLoad CheckSavedGameFile(const char* path);
// Checks the file; when it passes, the running game is ended and the saved one hosted once the
// current frame is done (the next elapsed-time event).
SavedGameLoad LoadSelectedGame(const char* path);
// The load waiting for the next frame, if any; empty otherwise.
const std::string& PendingSavedGameLoad();
// Runs the waiting load now (the next frame's event does it otherwise).
void RunPendingSavedGameLoad();

// The saved game named by a description: a path under the base directory, as the description
// keeps it ("saves\name.tsav"), or an absolute path. Empty for a path a saved game may not be
// loaded from, or without a base directory.
std::string ResolveSavedGamePath(const char* descriptionPath);
// The map a game's description path plays: for a saved game's file (by its extension), the map its
// header names, empty when the file does not read; any other path is the map itself.
std::string MapOfGamePath(const char* descriptionPath);
// The short form a description keeps for a saved game's path: relative to the base directory
// when the file is in the saves folder, else the path itself; empty when it does not fit.
std::string DescriptionPathOfSave(const std::string& path);

// A joining player's check of a listed saved game (a description with the saved-game flag): the
// player's own copy of the file must read and hold the host's map check. kStarted when it does
// (or the game is not a saved game); the join value is then the file's (0 for other games).
SavedGameLoad CheckSavedGameJoin(const GameDescription& description, std::uint32_t& joinValue);

// The in-game menus' services while a played game runs (a replay has its own).
const GameMenuServices& PlayedGameMenuServices();
// The game is left: a load that waits for the next frame is dropped with it.
void DropPendingSavedGameLoad();

}  // namespace tessera::frontend
