#pragma once
// A compiled program: its kinds, globals, routines, bound natives, text literals and the code of
// every routine in one word array. Immutable once made; contexts share it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_native_call.h"
#include "script/script_types.h"

namespace tessera {

struct ScriptRoutine {
    std::string name;
    std::vector<ScriptTypeId> parameters;
    ScriptTypeId result = kScriptNothing;
    std::uint32_t localCount = 0;   // parameters included
    std::uint32_t maxOperands = 0;  // the deepest the operand stack gets inside the routine
    std::uint32_t codeStart = 0;
    std::uint32_t codeEnd = 0;
    std::int32_t sourceIndex = 0;
};

struct ScriptGlobal {
    std::string name;
    ScriptTypeId type = kScriptInteger;
    bool isArray = false;
    bool isFixed = false;
};

struct ScriptNativeBinding {
    std::string name;
    ScriptNativeBody body = nullptr;
    void* bodyData = nullptr;
    std::vector<ScriptTypeId> parameters;
    ScriptTypeId result = kScriptNothing;
};

// Which line of which source an instruction came from (for the run's error lines).
struct ScriptLineMark {
    std::uint32_t codeOffset = 0;
    std::int32_t line = 0;
};

class ScriptProgram {
  public:
    // The routine that sets the globals' first values when a context is made.
    static constexpr std::uint32_t kInitialiserRoutine = 0;
    static constexpr std::uint32_t kMaxArrayLength = 8192;
    static constexpr std::uint16_t kNotAnInstruction = 0xFFFF;

    std::vector<ScriptTypeRecord> types;
    std::vector<ScriptGlobal> globals;
    std::vector<ScriptRoutine> routines;
    std::vector<ScriptNativeBinding> natives;
    std::vector<std::string> texts;  // literal i has the text id of ScriptTextPool::LiteralId(i)
    std::vector<std::string> sourceNames;
    std::vector<std::uint32_t> code;
    // For each code word: the operand depth before the instruction that starts there, or
    // kNotAnInstruction. A loaded thread's positions are checked against it.
    std::vector<std::uint16_t> operandDepth;
    std::vector<ScriptLineMark> lines;  // ordered by codeOffset
    std::uint32_t fingerprint = 0;

    // The routine's index, or -1.
    std::int32_t FindRoutine(std::string_view name) const;
    // The routine that holds the code offset, or -1.
    std::int32_t RoutineAt(std::uint32_t codeOffset) const;
    // The source line of the code offset, 0 when unknown.
    std::int32_t LineAt(std::uint32_t codeOffset) const;
    // A checksum of what a saved context depends on: code, routines and globals.
    std::uint32_t ComputeFingerprint() const;
};

}  // namespace tessera
