#pragma once
// What the script error window shows of one error: the message of its code (a string reference
// of the game text; the first row also stands for every code the table lacks), its line and the
// name or token concerned.

#include <cstdint>
#include <span>
#include <string>

#include "editor/triggers/script_check.h"

namespace tessera {

struct ScriptErrorCodeRow {
    std::int32_t code;
    const char* messageKey;
};

// One row per error code of the script engine, in code order.
std::span<const ScriptErrorCodeRow> ScriptErrorCodeTable();
// The message key of the code's row, or of the first row.
const char* ScriptErrorMessageKey(std::int32_t code);

// "<label> <line>: <message>" and, when the second text is not empty, " (<second text>)"; cut to
// 259 characters. The first text (the source's name) is not shown: the window names it once.
std::string FormatScriptError(const ScriptError& record);

// The count label: the number of errors, and the plural suffix unless it is exactly 1.
std::string FormatScriptErrorCount(std::size_t count);

}  // namespace tessera
