#pragma once
// The editor's script check: a map script is compiled as the game compiles it (the two base
// scripts, then the script), against the game's whole native table, without being run. Every
// native is bound to one body that answers 0, since nothing here calls them. The errors of the
// last check stay in one list, with the name they were reported under, until the next check that
// finds both base scripts. Also the identifier rules of every name that becomes a script name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/identifier_names.h"

namespace tessera {

class ScriptEngine;

struct ScriptError {
    // The texts are cut to this many characters.
    static constexpr std::size_t kMaxTextLength = 259;

    std::int32_t code = 0;
    std::int32_t line = 0;
    std::string firstText;   // the source's name: kept, not shown
    std::string secondText;  // the name or token concerned; shown after the message when not empty
};

// The engine the check compiles with. The natives are declared to it at most once a process
// (until ResetScriptCheck); answers how many this call declared.
std::size_t NativeDecl();
const ScriptEngine& ScriptCheckEngine();

// The file's whole text, tried as given and then inside the scripts folder; none (after a message
// naming the path) when neither can be read.
std::optional<std::string> LoadScriptFile(const char* path);

// 1 when the base scripts and the text compile into a program, else 0. The errors are reported
// under name. A missing base script answers 0 and keeps the previous list and name.
std::int32_t ScriptCheck(std::string_view text, const char* name);

const std::vector<ScriptError>& ScriptErrorList();
std::size_t GetScriptErrorCount();
// False (and the record untouched) outside the list.
bool GetScriptError(std::size_t index, ScriptError& record);
// The caller's copy, replaced: it survives the next check.
void CopyScriptErrors(std::vector<ScriptError>& copy);
const std::string& GetCheckedScriptName();

// The list, the name and the engine dropped (tests, the library's unload).
void ResetScriptCheck();

}  // namespace tessera
