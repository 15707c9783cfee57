#pragma once
// The natives of the game's script engine: every native of the table (script/native_table.def),
// bound to the game's operations where the game has them. The others are declared with a body
// that does nothing and answers 0; docs/developers.md lists them with the reason.

#include <span>
#include <string_view>
#include <vector>

#include "game/script_handle_table.h"
#include "script/script_native_table.h"

namespace tessera {

class Agent;
class Game;
class GameScripts;
class Player;
class ScriptEngine;
class ScriptNativeCall;
class Unit;

// Declares the table's natives to the engine, each with the game's body or the stub.
void DeclareMapScriptNatives(ScriptEngine& engine);
// The table's natives that have a body of the game's, in table order.
std::vector<std::string_view> BoundMapScriptNatives();

// --- what the bodies share ---
// The running game with a script, or null (a native called without one does nothing).
Game* NativeGame();
// The argument as an object of the kind; none for another kind or without a game.
ScriptObject ArgumentObject(const ScriptNativeCall& call, std::uint32_t index, ScriptObjectKind kind);
// The argument's live agent, unit or player; null for none, another kind or one that is gone.
Agent* ArgumentAgent(const ScriptNativeCall& call, std::uint32_t index);
Unit* ArgumentUnit(const ScriptNativeCall& call, std::uint32_t index);
Player* ArgumentPlayer(const ScriptNativeCall& call, std::uint32_t index);
// The argument's player index, or -1.
int ArgumentPlayerIndex(const ScriptNativeCall& call, std::uint32_t index);
// Answers the object's script handle (none without a game or object).
void ReturnObject(ScriptNativeCall& call, const ScriptObject& object);
void ReturnAgent(ScriptNativeCall& call, const Agent* agent);

// The bodies of each group of natives.
std::span<const ScriptNativeBodyEntry> MapSetupNativeBodies();
std::span<const ScriptNativeBodyEntry> TriggerNativeBodies();
std::span<const ScriptNativeBodyEntry> UnitAndPlayerNativeBodies();
std::span<const ScriptNativeBodyEntry> InterfaceNativeBodies();
std::span<const ScriptNativeBodyEntry> WeatherNativeBodies();
std::span<const ScriptNativeBodyEntry> BlightNativeBodies();
std::span<const ScriptNativeBodyEntry> WaygateNativeBodies();

}  // namespace tessera
