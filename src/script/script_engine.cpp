/*
 * Keeps the table of declared natives, starts compiles against it and holds the process's shared
 * engine. Natives have to be declared before the compile that uses them, since they are looked up
 * by name in the engine that started it. The shared engine sits in one slot, filled on first use
 * and emptied by a reset.
 */
#include "script/script_engine.h"

#include "script/script_compiler.h"
#include "script/script_native_table.h"
#include "script/script_program.h"

namespace tessera {

ScriptEngine::ScriptEngine() = default;

bool ScriptEngine::DeclareNative(const ScriptNativeBody body, const std::string_view name,
                                 const std::string_view signature, void* const bodyData) {
    if (body == nullptr || name.empty()) return false;
    const std::string key(name);
    if (nativeIndex_.count(key) != 0) return false;
    // The index keeps positions, not pointers, because a growing vector moves its elements.
    // Pointers from FindNative are likewise good only until the next declaration.
    nativeIndex_.emplace(key, natives_.size());
    natives_.push_back({key, std::string(signature), body, bodyData});
    return true;
}

const ScriptNativeDeclaration* ScriptEngine::FindNative(const std::string_view name) const {
    const auto found = nativeIndex_.find(std::string(name));
    return found == nativeIndex_.end() ? nullptr : &natives_[found->second];
}

std::shared_ptr<const ScriptProgram> ScriptEngine::Compile(const ScriptSource* sources,
                                                           const ScriptErrorCallback callback,
                                                           void* user) const {
    ScriptDiagnostics diagnostics(callback, user);
    return CompileScriptSources(*this, sources, diagnostics);
}

std::shared_ptr<const ScriptProgram> ScriptEngine::Compile(const std::vector<ScriptSource>& sources,
                                                           const ScriptErrorCallback callback,
                                                           void* user) const {
    std::vector<ScriptSource> list = sources;
    // The other overload finds the end of its list by a pair of nulls, so one is added to a copy.
    list.push_back({});
    return Compile(list.data(), callback, user);
}

namespace {

std::unique_ptr<ScriptEngine>& EngineSlot() {
    static std::unique_ptr<ScriptEngine> engine;
    return engine;
}

}  // namespace

ScriptEngine& GetScriptEngine() {
    std::unique_ptr<ScriptEngine>& engine = EngineSlot();
    if (!engine) {
        engine = std::make_unique<ScriptEngine>();
        DeclareCoreNatives(*engine);
    }
    return *engine;
}

// References from GetScriptEngine() dangle after this, and the next engine starts with the core
// natives alone.
void ResetScriptEngine() {
    EngineSlot().reset();
}

}  // namespace tessera
