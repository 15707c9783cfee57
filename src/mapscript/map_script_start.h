#pragma once
// The map's script at the game's start: the base scripts (the declarations, then the map library)
// and the open map's own script are compiled as one program against the game's natives, its
// context is made, and the configuration routine runs, then the main routine, which makes the
// map's objects and triggers. A map without a script starts without one (the game places its
// objects itself). A script that does not compile stops the start: every error goes to the log,
// the player is told, and the game is left as it was.

#include <memory>
#include <string>

namespace tessera {

class Game;
class ScriptEngine;
class ScriptProgram;

// The game's engine: the engine's own natives and the table's with the game's bodies, declared
// when first used. Reset makes the next use start from a new one (tests, shut-down).
ScriptEngine& MapScriptEngine();
void ResetMapScriptEngine();

// Whether the open map holds a script, and its text.
bool MapHasScript();
bool LoadMapScriptText(std::string& text);

// The program of the base scripts and the text under the name; null, with every error logged,
// when it does not compile or a base script cannot be read.
std::shared_ptr<const ScriptProgram> CompileMapScript(const std::string& text, const char* name);

enum class MapScriptStart { kNoScript, kStarted, kFailed };
// Starts the open map's script on the game, which must have none yet. kFailed leaves the game
// without a script, after the message to the player.
MapScriptStart StartMapScript(Game& game);

}  // namespace tessera
