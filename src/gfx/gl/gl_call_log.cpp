/*
 * Slips recording wrappers into a table of GL function pointers. Install keeps the real pointers
 * in gReal, and each wrapper then writes its call as text to gCalls before forwarding it.
 * Uninstall puts the real pointers back, while the log stays readable until Clear. Both stores are
 * shared by the whole program, so one table can be recorded at a time.
 */
#include "gfx/gl/gl_call_log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace tessera::gl {
namespace {

GlFunctions gReal;
std::vector<std::string> gCalls;

void Append(std::string& text, const double value) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", value);
    text += number;
}

// The floats a function reads through its pointer argument.
std::size_t FloatsRead(const char* const name) {
    // Names come without the gl prefix. The count must not exceed what the caller's array holds,
    // since that many floats are read from it.
    if (std::strcmp(name, "LoadMatrixf") == 0) return 16;
    if (std::strcmp(name, "Normal3fv") == 0) return 3;
    return 4;
}

template <typename T>
void AppendArgument(std::string& text, const char* const name, const T value) {
    if constexpr (std::is_same_v<T, const GLfloat*>) {
        if (value == nullptr) {
            text += "null";
            return;
        }
        text += "[";
        for (std::size_t i = 0; i < FloatsRead(name); ++i) {
            if (i != 0) text += " ";
            Append(text, static_cast<double>(value[i]));
        }
        text += "]";
    } else if constexpr (std::is_pointer_v<T>) {
        // Addresses change from run to run, so just null or not is logged.
        text += value != nullptr ? "ptr" : "null";
    } else if constexpr (std::is_floating_point_v<T>) {
        Append(text, static_cast<double>(value));
    } else {
        // Enums and booleans appear as decimal numbers.
        text += std::to_string(value);
    }
}

// Builds text such as glNormal3fv([0 0 1]).
template <typename... A>
void Record(const char* const name, const A... arguments) {
    std::string text = std::string("gl") + name + "(";
    bool first = true;
    ((text += first ? "" : ", ", AppendArgument(text, name, arguments), first = false), ...);
    text += ")";
    gCalls.push_back(std::move(text));
}

template <typename R>
R Neutral() {
    if constexpr (!std::is_void_v<R>) return R{};
}

// Records first, so a call without a real function is logged too and returns a zero value.
#define TESSERA_GL_RECORDING(ret, name, params, args)     \
    ret Recording##name params {                          \
        Record(#name TESSERA_GL_COMMA args);              \
        if (gReal.name == nullptr) return Neutral<ret>(); \
        return gReal.name args;                           \
    }
// Prepends a comma to a non-empty argument list: (a, b) -> , a, b.
#define TESSERA_GL_COMMA(...) __VA_OPT__(, ) __VA_ARGS__
TESSERA_GL_ALL_FUNCTIONS(TESSERA_GL_RECORDING)
#undef TESSERA_GL_RECORDING
#undef TESSERA_GL_COMMA

}  // namespace

void GlCallLog::Install(GlFunctions& table) {
    // Never install twice in a row: the wrappers would be saved as the real functions and call
    // themselves without end.
    gReal = table;
#define TESSERA_GL_POINT(ret, name, params, args) \
    if (table.name != nullptr) table.name = Recording##name;
    // Null entries stay null, so callers can still see that a function is absent.
    TESSERA_GL_ALL_FUNCTIONS(TESSERA_GL_POINT)
#undef TESSERA_GL_POINT
}

void GlCallLog::Uninstall(GlFunctions& table) {
    table = gReal;
    gReal = GlFunctions{};
}

const std::vector<std::string>& GlCallLog::Calls() {
    return gCalls;
}

std::size_t GlCallLog::Count() {
    return gCalls.size();
}

std::size_t GlCallLog::Count(const std::string& name) {
    return CallsOf(name).size();
}

std::size_t GlCallLog::Occurrences(const std::string& call) {
    return static_cast<std::size_t>(std::count(gCalls.begin(), gCalls.end(), call));
}

std::vector<std::string> GlCallLog::CallsOf(const std::string& name) {
    std::vector<std::string> found;
    // The bracket keeps glNormal3f from matching glNormal3fv.
    const std::string prefix = name + "(";
    for (const std::string& call : gCalls) {
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    }
    return found;
}

void GlCallLog::Clear() {
    gCalls.clear();
}

}  // namespace tessera::gl
