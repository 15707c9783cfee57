#pragma once
// The script language's types. Values are 32-bit words: integers, booleans (0 or 1), four-character
// codes and script handle numbers as they are, reals as the bits of a 32-bit Real, texts as ids
// into the context's text pool, routine references as the routine's index (never 0, which is none).
// Handle kinds form a tree under `handle`; a kind's value may stand where an ancestor is expected.

#include <cstdint>
#include <string>

namespace tessera {

using ScriptTypeId = std::int32_t;

inline constexpr ScriptTypeId kScriptNothing = 0;
inline constexpr ScriptTypeId kScriptInteger = 1;
inline constexpr ScriptTypeId kScriptReal = 2;
inline constexpr ScriptTypeId kScriptBoolean = 3;
inline constexpr ScriptTypeId kScriptText = 4;
inline constexpr ScriptTypeId kScriptCallback = 5;
inline constexpr ScriptTypeId kScriptHandle = 6;
// The first kind a program declares.
inline constexpr ScriptTypeId kScriptFirstKind = 7;
// The type of the literal `none` while an expression is checked; never a declared type.
inline constexpr ScriptTypeId kScriptNoneLiteral = -1;

struct ScriptTypeRecord {
    std::string name;
    ScriptTypeId base = kScriptNothing;  // a kind's parent; nothing for the built-in types
};

}  // namespace tessera
