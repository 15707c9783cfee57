/*
 * Compiles a script after the two base scripts in an engine kept between calls, and stores the
 * errors the compile reports. The engine, the error list and the checked name share one state
 * object, which the accessors read directly. ScriptCheck makes sure of the engine first, then
 * loads the base scripts, and clears the old results only once both are there.
 */
#include "editor/triggers/script_check.h"

#include <algorithm>
#include <memory>

#include "base/desktop_messages.h"
#include "platform/support/files.h"
#include "script/script_engine.h"
#include "script/script_names.h"
#include "script/script_native_table.h"

namespace tessera {
namespace {

namespace support = platform::support;

// What the check keeps between calls; ResetScriptCheck puts it back as the library starts.
struct ScriptCheckState {
    std::unique_ptr<ScriptEngine> engine;
    std::vector<ScriptError> errors;
    std::string checkedName;
};

ScriptCheckState& State() {
    // Built on the first call, so no static initialiser elsewhere can reach it too early.
    static ScriptCheckState state;
    return state;
}

std::string Cut(const char* text) {
    // Null becomes an empty text; a text of 300 characters keeps its first 259.
    const std::string_view view = text != nullptr ? text : "";
    return std::string(view.substr(0, ScriptError::kMaxTextLength));
}

// Called back during Compile. ScriptCheck passes no user pointer, so the error goes to the list
// through State().
void OnScriptError(void* /*user*/, const char* firstText, const std::int32_t code,
                   const std::int32_t /*word*/, const std::int32_t line, const char* secondText) {
    State().errors.push_back({code, line, Cut(firstText), Cut(secondText)});
}

std::optional<std::string> LoadWhole(const char* path) {
    char* data = nullptr;
    std::size_t size = 0;
    if (!support::LoadFile(path, &data, &size)) return std::nullopt;
    // The size is passed so that zero bytes are kept, and the copy must be made before the buffer
    // is freed.
    std::string text(data, size);
    support::FreeFileData(data);
    return text;
}

}  // namespace

std::size_t NativeDecl() {
    std::unique_ptr<ScriptEngine>& engine = State().engine;
    // An engine that exists already has its natives, so this call declared none.
    if (engine) return 0;
    engine = std::make_unique<ScriptEngine>();
    // The game's engine holds the engine's own natives and the whole table: so does this one.
    const std::size_t before = engine->NativeCount();
    DeclareCoreNatives(*engine);
    DeclareTableNatives(*engine, {}, ScriptNativeStub);
    return engine->NativeCount() - before;
}

const ScriptEngine& ScriptCheckEngine() {
    NativeDecl();
    // The reference holds until ResetScriptCheck destroys the engine.
    return *State().engine;
}

std::optional<std::string> LoadScriptFile(const char* const path) {
    if (path == nullptr) return std::nullopt;
    if (std::optional<std::string> text = LoadWhole(path)) return text;
    const std::string inFolder = std::string(kScriptFolderPrefix) + path;
    if (std::optional<std::string> text = LoadWhole(inFolder.c_str())) return text;
    ShowFormattedMessage(kOpenFileFailedFormat, kOpenFileFailedKey, path);
    return std::nullopt;
}

std::int32_t ScriptCheck(const std::string_view text, const char* const name) {
    NativeDecl();
    const std::optional<std::string> declarations = LoadScriptFile(kScriptDeclarationsFile);
    if (!declarations) return 0;
    const std::optional<std::string> library = LoadScriptFile(kScriptMapLibraryFile);
    if (!library) return 0;
    ScriptCheckState& state = State();
    state.errors.clear();
    state.checkedName = name != nullptr ? name : "";
    // The compile reads texts up to their zero byte; the script's own bytes are copied to end one.
    const std::string script(text);
    // The entries only point into the four strings above and in the state, so those must stay
    // unchanged until Compile returns.
    const std::vector<ScriptSource> sources = {
        {kScriptDeclarationsFile, declarations->c_str()},
        {kScriptMapLibraryFile, library->c_str()},
        {state.checkedName.c_str(), script.c_str()},
    };
    std::shared_ptr<const ScriptProgram> program = state.engine->Compile(sources, &OnScriptError, nullptr);
    const bool compiled = program != nullptr;
    ScriptEngine::DestroyProgram(program);
    return compiled ? 1 : 0;
}

const std::vector<ScriptError>& ScriptErrorList() {
    return State().errors;
}

std::size_t GetScriptErrorCount() {
    return State().errors.size();
}

bool GetScriptError(const std::size_t index, ScriptError& record) {
    const std::vector<ScriptError>& errors = State().errors;
    if (index >= errors.size()) return false;
    record = errors[index];
    return true;
}

void CopyScriptErrors(std::vector<ScriptError>& copy) {
    copy = State().errors;
    copy.shrink_to_fit();
}

const std::string& GetCheckedScriptName() {
    return State().checkedName;
}

void ResetScriptCheck() {
    // The state object itself stays in place: a reference from ScriptErrorList remains usable and
    // sees an empty list.
    State() = ScriptCheckState{};
}

}  // namespace tessera
