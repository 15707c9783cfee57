#pragma once
// The computer players' scripts: the engine they compile with (the engine's own natives, the
// computer players' natives with their bodies, every other native of the table as a stub, so that
// the declarations compile), the loading of their files and the compile.

#include <memory>
#include <string>

namespace tessera {

class ScriptEngine;
class ScriptProgram;

ScriptEngine& ComputerScriptEngine();
void ResetComputerScriptEngine();

// The whole file from the game data, else from the scripts folder; false (logged) when neither
// loads.
bool LoadAIScriptFile(const char* name, std::string& text);
// The declarations, the computer players' declarations and the script as one program; null when
// it does not compile (each error is formatted as the script check formats it).
std::shared_ptr<const ScriptProgram> CompileComputerScript(const char* scriptName);

}  // namespace tessera
