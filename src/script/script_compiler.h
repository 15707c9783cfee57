#pragma once
// The compiler: reads each source into tokens, then parses it line by line, checking names and
// types as it goes and writing each routine's code. A routine, global or kind is known from its
// declaration on; natives are known from the engine. Blocks and expressions are nested at most
// kMaxNesting deep, so no input can drive the parser's recursion further.

#include <memory>

#include "script/script_engine.h"

namespace tessera {

class ScriptProgram;

std::shared_ptr<const ScriptProgram> CompileScriptSources(const ScriptEngine& engine,
                                                          const ScriptSource* sources,
                                                          ScriptDiagnostics& diagnostics);

}  // namespace tessera
