#pragma once
// What the script tests share: an engine with the natives table declared (every native that has no
// body of its own answers 0), compiles that collect their errors, and runs of a named routine.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/script_context.h"
#include "script/script_engine.h"
#include "script/script_native_table.h"
#include "script/script_program.h"
#include "script/script_thread.h"

namespace tessera::script_test {

struct ReportedError {
    std::string firstText;
    std::int32_t code = 0;
    std::int32_t word = 0;
    std::int32_t line = 0;
    std::string secondText;
};

inline void CollectError(void* user, const char* firstText, const std::int32_t code, const std::int32_t word,
                         const std::int32_t line, const char* secondText) {
    static_cast<std::vector<ReportedError>*>(user)->push_back({firstText, code, word, line, secondText});
}

// An engine with its own natives and the table's (bodiless ones answer 0).
inline std::unique_ptr<ScriptEngine> MakeTestEngine() {
    auto engine = std::make_unique<ScriptEngine>();
    DeclareCoreNatives(*engine);
    DeclareTableNatives(*engine, {}, ScriptNativeStub);
    return engine;
}

struct Compiled {
    std::shared_ptr<const ScriptProgram> program;
    std::vector<ReportedError> errors;
};

inline Compiled CompileSources(const ScriptEngine& engine, const std::vector<ScriptSource>& sources) {
    Compiled compiled;
    compiled.program = engine.Compile(sources, CollectError, &compiled.errors);
    return compiled;
}

inline Compiled CompileText(const ScriptEngine& engine, const std::string& text) {
    return CompileSources(engine, {{"test.tsl", text.c_str()}});
}

// Runs the routine to its end on a new thread of a new context.
inline ScriptRunResult RunMain(const std::shared_ptr<const ScriptProgram>& program,
                               const char* routine = "Main") {
    const std::shared_ptr<ScriptContext> context = ScriptContext::Make(program);
    if (!context) return {ScriptRunStatus::kFailed};
    const std::unique_ptr<ScriptThread> thread = context->MakeThread();
    return thread->RunRoutine(routine);
}

inline std::string ErrorList(const std::vector<ReportedError>& errors) {
    std::string text;
    for (const ReportedError& error : errors) {
        text += error.firstText + ":" + std::to_string(error.line) + ":" + std::to_string(error.word) +
                " code " + std::to_string(error.code) + " " + error.secondText + "\n";
    }
    return text;
}

// The compile figure's script: 50,000 lines in a map script's shape, globals, then routines of set
// lines, calls, conditions and loops.
inline std::string FiftyThousandLineMapScript() {
    std::string text;
    int lines = 0;
    for (int i = 0; i < 2000; ++i, ++lines)
        text += "integer udg_Value" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    for (int routine = 0; lines < 50000; ++routine, lines += 10) {
        const std::string global = "udg_Value" + std::to_string(routine % 2000);
        text += "routine Trig_" + std::to_string(routine) + "_Actions()\n";
        text += "    integer i = 0\n";
        text += "    repeat\n";
        text += "        leave when i > 10\n";
        text += "        when (" + global + " >= 5) and not (i == 3) then\n";
        text += "            set " + global + " = WholeOf(RealOf(TextLength(IntegerText(i)))) + 'hfoo'\n";
        text += "        end when\n";
        text += "        set i = i + 1\n";
        text += "    end repeat\n";
        text += "end routine\n";
    }
    return text;
}

}  // namespace tessera::script_test
