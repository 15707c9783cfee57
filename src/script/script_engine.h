#pragma once
// The script engine: natives are declared to it by body, name and signature; it compiles a list of
// sources, in order, into one program. Programs are run through contexts made from them
// (script_context.h) and threads made from those (script_thread.h).
//
// A signature is a text such as "(unit, integer, real) -> boolean": the parameter types, then the
// result type (`nothing` for none). Its type names are read against the program that calls the
// native, so a native may take the kinds that the declarations script declares.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/script_diagnostics.h"
#include "script/script_native_call.h"

namespace tessera {

class ScriptProgram;

// One source of a compile: a file name (the errors' first text) and its text. A name with a null
// text stands for a file that could not be loaded; a pair of nulls ends a list.
struct ScriptSource {
    const char* name = nullptr;
    const char* text = nullptr;
};

struct ScriptNativeDeclaration {
    std::string name;
    std::string signature;
    ScriptNativeBody body = nullptr;
    void* bodyData = nullptr;
};

class ScriptEngine {
  public:
    static constexpr std::size_t kMaxSourceBytes = 16u << 20;

    ScriptEngine();

    // Makes a native known to every later compile. False (and nothing changed) when the name is
    // taken or the body is null.
    bool DeclareNative(ScriptNativeBody body, std::string_view name, std::string_view signature,
                       void* bodyData = nullptr);
    const ScriptNativeDeclaration* FindNative(std::string_view name) const;
    std::size_t NativeCount() const { return natives_.size(); }

    // Compiles the sources up to the first pair of nulls as one program; each error goes to the
    // callback once. Null when there were errors.
    std::shared_ptr<const ScriptProgram> Compile(const ScriptSource* sources, ScriptErrorCallback callback,
                                                 void* user) const;
    std::shared_ptr<const ScriptProgram> Compile(const std::vector<ScriptSource>& sources,
                                                 ScriptErrorCallback callback, void* user) const;
    // Frees a program without running it (contexts made from it keep it alive).
    static void DestroyProgram(std::shared_ptr<const ScriptProgram>& program) { program.reset(); }

  private:
    std::vector<ScriptNativeDeclaration> natives_;
    std::unordered_map<std::string, std::size_t> nativeIndex_;
};

// The process's engine, made on first use with the engine's own natives declared; the game and the
// editor declare theirs to it. Reset makes the next use start from a new one (tests, shut-down).
ScriptEngine& GetScriptEngine();
void ResetScriptEngine();

}  // namespace tessera
