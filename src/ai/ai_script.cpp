/*
 * Keeps one script engine, loads script text from disk and compiles a computer player's script
 * together with two declaration files. A compile reads three texts, then passes them to the
 * engine, which is created on first demand with its natives already declared. Errors found by the
 * compile come back through a callback that formats them for the log. The engine is shared by
 * every compile until it is reset.
 */
#include "ai/ai_script.h"

#include <string>
#include <vector>

#include "ai/ai_script_natives.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"
#include "script/script_engine.h"
#include "script/script_error_format.h"
#include "script/script_names.h"
#include "script/script_native_table.h"

namespace tessera {
namespace {

namespace support = platform::support;

std::unique_ptr<ScriptEngine>& EngineSlot() {
    static std::unique_ptr<ScriptEngine> engine;
    return engine;
}

bool LoadWholeFile(const char* const name, std::string& text) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!support::LoadFile(name, &data, &size)) return false;
    // The text is copied before the loader's buffer is freed, and the explicit size keeps zero
    // bytes inside the file.
    text.assign(data, size);
    support::FreeFileData(data);
    return true;
}

// The error as the script check writes it, in the log: a computer player whose script does not
// compile plays without one, and the log says why.
void ReportAIScriptError(void* /*user*/, const char* const source, const std::int32_t code,
                         const std::int32_t /*column*/, const std::int32_t line, const char* const detail) {
    char text[ScriptErrorRecord::kMaxMessageLength];
    FormatScriptError(MakeScriptErrorRecord(source, code, line, detail), text, sizeof text);
    support::DebugLog(support::LogLevel::kError, "computer player script: %s", text);
}

}  // namespace

ScriptEngine& ComputerScriptEngine() {
    std::unique_ptr<ScriptEngine>& engine = EngineSlot();
    if (!engine) {
        engine = std::make_unique<ScriptEngine>();
        DeclareCoreNatives(*engine);
        DeclareTableNatives(*engine, ComputerNativeBodies(), ScriptNativeStub);
    }
    return *engine;
}

// References handed out earlier by ComputerScriptEngine end here; the next call there builds a
// fresh engine.
void ResetComputerScriptEngine() {
    EngineSlot().reset();
}

bool LoadAIScriptFile(const char* const name, std::string& text) {
    text.clear();
    if (name == nullptr || name[0] == '\0') return false;
    if (LoadWholeFile(name, text)) return true;
    const std::string prefixed = std::string(kScriptFolderPrefix) + name;
    // At most 259 characters, so the path with its closing zero fits 260 bytes.
    if (prefixed.size() < 260 && LoadWholeFile(prefixed.c_str(), text)) return true;
    support::DebugLog(support::LogLevel::kWarning, "computer player script: cannot load %s", name);
    return false;
}

std::shared_ptr<const ScriptProgram> CompileComputerScript(const char* const scriptName) {
    const char* const names[] = {kScriptDeclarationsFile, kScriptComputerDeclarationsFile, scriptName};
    std::string texts[3];
    std::vector<ScriptSource> sources;
    for (int i = 0; i < 3; ++i) {
        const bool loaded = LoadAIScriptFile(names[i], texts[i]);
        // A file that did not load still takes its place, with a null text, so the order stays
        // fixed. The pointers remain valid because texts outlives the compile.
        sources.push_back({names[i], loaded ? texts[i].c_str() : nullptr});
    }
    return ComputerScriptEngine().Compile(sources, &ReportAIScriptError, nullptr);
}

}  // namespace tessera
