// The script fuzz targets' engine: the engine's own natives, three natives that reach the engine's
// harder paths (sleeping, calling back for an answer, starting a thread inside a native), and the
// natives table with bodies that answer 0.
#pragma once

#include <memory>
#include <vector>

#include "script/script_context.h"
#include "script/script_engine.h"
#include "script/script_native_table.h"
#include "script/script_thread.h"

namespace script_fuzz {

inline constexpr std::int64_t kBudget = 20000;
inline constexpr std::size_t kMaxStartedThreads = 8;

inline std::vector<std::unique_ptr<tessera::ScriptThread>>& StartedThreads() {
    static std::vector<std::unique_ptr<tessera::ScriptThread>> threads;
    return threads;
}

inline tessera::ScriptEngine& Engine() {
    using namespace tessera;
    static ScriptEngine* engine = [] {
        auto* made = new ScriptEngine();
        DeclareCoreNatives(*made);
        made->DeclareNative([](ScriptNativeCall& call) { call.Thread().RequestSleep(call.RealValue(0)); },
                            "Sleep", "(real) -> nothing");
        made->DeclareNative(
            [](ScriptNativeCall& call) { call.ReturnWord(call.Context().CallRoutine(call.Word(0)).result); },
            "Ask", "(callback) -> integer");
        made->DeclareNative(
            [](ScriptNativeCall& call) {
                if (StartedThreads().size() >= kMaxStartedThreads) return;
                StartedThreads().push_back(call.Context().MakeThread());
                StartedThreads().back()->RunRoutine(call.Word(0), kBudget);
            },
            "StartThread", "(callback) -> nothing");
        DeclareTableNatives(*made, {}, ScriptNativeStub);
        return made;
    }();
    return *engine;
}

}  // namespace script_fuzz
