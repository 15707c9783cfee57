/*
 * Joins the groups of native bodies into one list to declare them to the engine, and gives those
 * bodies shared helpers for their arguments and answers. A script passes objects as handle words:
 * the Argument functions look a word up in the running game's handle table and narrow it step by
 * step to agent, unit or player, and the Return functions go the other way. Each helper that needs
 * the game asks NativeGame, so without a script arguments come out as none and answers as 0.
 */
#include "mapscript/map_script_natives.h"

#include <algorithm>

#include "game/game.h"
#include "object/agent.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "script/script_engine.h"
#include "script/script_native_call.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

// Builds a new list on each call, in group order; a group added to the header must be added here
// too, or its natives keep the stub.
std::vector<ScriptNativeBodyEntry> AllBodies() {
    std::vector<ScriptNativeBodyEntry> bodies;
    for (const auto group :
         {MapSetupNativeBodies(), TriggerNativeBodies(), UnitAndPlayerNativeBodies(), InterfaceNativeBodies(),
          WeatherNativeBodies(), BlightNativeBodies(), WaygateNativeBodies()})
        bodies.insert(bodies.end(), group.begin(), group.end());
    return bodies;
}

}  // namespace

void DeclareMapScriptNatives(ScriptEngine& engine) {
    const std::vector<ScriptNativeBodyEntry> bodies = AllBodies();
    DeclareTableNatives(engine, bodies, ScriptNativeStub);
}

// Walks the table rather than the bodies, which gives table order and leaves out a body whose name
// the table lacks. The result holds views of the names, not copies.
std::vector<std::string_view> BoundMapScriptNatives() {
    const std::vector<ScriptNativeBodyEntry> bodies = AllBodies();
    std::vector<std::string_view> bound;
    for (const ScriptNativeEntry& entry : ScriptNativeTable()) {
        const bool has = std::any_of(bodies.begin(), bodies.end(), [&](const ScriptNativeBodyEntry& body) {
            return body.name == entry.name;
        });
        if (has) bound.emplace_back(entry.name);
    }
    return bound;
}

Game* NativeGame() {
    Game* const game = GetGame();
    return game != nullptr && game->Scripts().HasScript() ? game : nullptr;
}

ScriptObject ArgumentObject(const ScriptNativeCall& call, const std::uint32_t index,
                            const ScriptObjectKind kind) {
    Game* const game = NativeGame();
    return game != nullptr ? game->Scripts().Handles().ObjectOfKind(call.Word(index), kind) : ScriptObject{};
}

Agent* ArgumentAgent(const ScriptNativeCall& call, const std::uint32_t index) {
    const ScriptObject object = ArgumentObject(call, index, ScriptObjectKind::kAgent);
    // Null has two causes: the word names no agent, or the agent it named no longer resolves.
    return object.IsNone() ? nullptr : ResolveHandle(object.agent);
}

Unit* ArgumentUnit(const ScriptNativeCall& call, const std::uint32_t index) {
    Agent* const agent = ArgumentAgent(call, index);
    // IsA must pass before the cast, because an agent handle can name something other than a unit.
    return agent != nullptr && IsA(agent->GetTypeCode(), kUnitCode) ? static_cast<Unit*>(agent) : nullptr;
}

int ArgumentPlayerIndex(const ScriptNativeCall& call, const std::uint32_t index) {
    const ScriptObject object = ArgumentObject(call, index, ScriptObjectKind::kPlayer);
    // None is -1 because 0 is a valid player index.
    return object.IsNone() ? -1 : static_cast<int>(object.id);
}

Player* ArgumentPlayer(const ScriptNativeCall& call, const std::uint32_t index) {
    Game* const game = NativeGame();
    const int player = ArgumentPlayerIndex(call, index);
    return game != nullptr && player >= 0 ? game->GetPlayer(player) : nullptr;
}

void ReturnObject(ScriptNativeCall& call, const ScriptObject& object) {
    Game* const game = NativeGame();
    // Without a game there is no handle table to ask, so the answer is the plain 0.
    call.ReturnWord(game != nullptr ? game->Scripts().Handles().ObjectToScriptHandle(object) : 0);
}

void ReturnAgent(ScriptNativeCall& call, const Agent* const agent) {
    ReturnObject(call, agent != nullptr ? ScriptObject::Agent(agent->Handle()) : ScriptObject{});
}

}  // namespace tessera
