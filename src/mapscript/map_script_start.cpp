/*
 * Compiles the open map's script together with the base scripts and starts it on a game.
 * StartMapScript reads the text, compiles it with the one shared engine, makes a context, and only
 * then changes the game, so a failure before that point leaves it as it was. The engine is made on
 * first use and kept until it is reset; the natives are declared on it before it compiles
 * anything.
 */
#include "mapscript/map_script_start.h"

#include <vector>

#include "base/desktop_messages.h"
#include "base/step_trace.h"
#include "game/game.h"
#include "mapscript/map_script_agents.h"
#include "mapscript/map_script_names.h"
#include "mapscript/map_script_natives.h"
#include "mapscript/map_script_runner.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"
#include "script/script_context.h"
#include "script/script_engine.h"
#include "script/script_names.h"
#include "script/script_program.h"
#include "world/map/map_part_files.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = map_script_names;
namespace support = platform::support;

std::unique_ptr<ScriptEngine>& EngineSlot() {
    static std::unique_ptr<ScriptEngine> engine;
    return engine;
}

int ReadText(platform::objects::MemoryStream& stream, int /*writing*/, void* user) {
    auto& text = *static_cast<std::string*>(user);
    // The length comes from the stream, so the data needs no closing zero.
    text.assign(reinterpret_cast<const char*>(stream.Data()), stream.Length());
    return 1;
}

// A base script's text; false when it cannot be read (the compile reports it as a source
// without its text).
bool LoadBaseScript(const char* name, std::string& text) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!support::LoadFile(name, &data, &size)) return false;
    text.assign(data, size);
    // The text holds its own copy by now, so the file's data can go.
    support::FreeFileData(data);
    return true;
}

void LogCompileError(void* /*user*/, const char* source, const std::int32_t code, const std::int32_t column,
                     const std::int32_t line, const char* detail) {
    support::DebugLog(support::LogLevel::kError, "map script: %s:%d:%d: error %d%s%s", source, line, column,
                      code, detail[0] != '\0' ? ": " : "", detail);
}

}  // namespace

ScriptEngine& MapScriptEngine() {
    std::unique_ptr<ScriptEngine>& engine = EngineSlot();
    if (!engine) {
        engine = std::make_unique<ScriptEngine>();
        DeclareCoreNatives(*engine);
        DeclareMapScriptNatives(*engine);
    }
    return *engine;
}

// Destroys the engine, so a reference from MapScriptEngine must not be kept across this call.
void ResetMapScriptEngine() {
    EngineSlot().reset();
}

bool LoadMapScriptText(std::string& text) {
    // Without this, a map that has no script would leave the caller's old text in place.
    text.clear();
    return LoadMapPart(world_names::kMapPartBaseName, names::kScriptPartExtension, &ReadText, &text) != 0;
}

bool MapHasScript() {
    std::string text;
    return LoadMapScriptText(text);
}

std::shared_ptr<const ScriptProgram> CompileMapScript(const std::string& text, const char* const name) {
    std::string declarations;
    std::string library;
    const bool haveDeclarations = LoadBaseScript(kScriptDeclarationsFile, declarations);
    const bool haveLibrary = LoadBaseScript(kScriptMapLibraryFile, library);
    // The sources are given pointers into the three strings, which must stay alive and unchanged
    // until Compile returns.
    const std::vector<ScriptSource> sources = {
        {kScriptDeclarationsFile, haveDeclarations ? declarations.c_str() : nullptr},
        {kScriptMapLibraryFile, haveLibrary ? library.c_str() : nullptr},
        {name, text.c_str()},
    };
    return MapScriptEngine().Compile(sources, &LogCompileError, nullptr);
}

MapScriptStart StartMapScript(Game& game) {
    TraceStep("StartMapScript");
    std::string text;
    if (!LoadMapScriptText(text)) return MapScriptStart::kNoScript;
    const std::string name = std::string(world_names::kMapPartBaseName) + names::kScriptPartExtension;
    std::shared_ptr<const ScriptProgram> program = CompileMapScript(text, name.c_str());
    std::shared_ptr<ScriptContext> context = program != nullptr ? ScriptContext::Make(program) : nullptr;
    // Null after a failed compile and also when no context could be made; both end the start the
    // same way.
    if (context == nullptr) {
        support::DebugLog(support::LogLevel::kError,
                          "map script: %s does not compile; the game does not start", name.c_str());
        ShowMessageText(names::kCompileFailedKey, nullptr);
        return MapScriptStart::kFailed;
    }
    // The script has to be set first: the routines below run at once, on threads registered with
    // the game.
    game.Scripts().SetScript(program, context);
    // The configuration, then the main routine (a map without one of them skips it).
    for (const char* const entry : {kScriptMapConfigurationEntry, kScriptMapMainEntry}) {
        const std::int32_t routine = program->FindRoutine(entry);
        // Zero or a negative value counts as not found, so the cast below never sees one. A
        // missing routine costs a warning, and the other one still runs.
        if (routine > 0) {
            StartScriptRoutine(game, static_cast<std::uint32_t>(routine));
        } else {
            support::DebugLog(support::LogLevel::kWarning, "map script: %s has no routine %s", name.c_str(),
                              entry);
        }
    }
    support::DebugLog(support::LogLevel::kInfo, "game start: the map's script %s made the map's objects",
                      name.c_str());
    return MapScriptStart::kStarted;
}

}  // namespace tessera
