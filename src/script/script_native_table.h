#pragma once
// The one table of natives (native_table.def) that the game and the editor's script check share.

#include <cstddef>
#include <span>
#include <string_view>

#include "script/script_native_call.h"

namespace tessera {

class ScriptEngine;

struct ScriptNativeEntry {
    const char* name;
    const char* signature;
};

std::span<const ScriptNativeEntry> ScriptNativeTable();

// The body a declaring layer gives one native of the table.
struct ScriptNativeBodyEntry {
    std::string_view name;
    ScriptNativeBody body;
};

// Declares every native of the table that the engine does not know yet: with its body from
// bodies when listed there, else with fallback. Answers how many were declared.
std::size_t DeclareTableNatives(ScriptEngine& engine, std::span<const ScriptNativeBodyEntry> bodies,
                                ScriptNativeBody fallback, void* bodyData = nullptr);

// A body for natives that only need to compile: it answers 0.
void ScriptNativeStub(ScriptNativeCall& call);

// Declares the engine's own natives (conversions, texts, Real functions) with their bodies.
void DeclareCoreNatives(ScriptEngine& engine);

}  // namespace tessera
