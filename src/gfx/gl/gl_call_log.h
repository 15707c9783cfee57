#pragma once
// A recording table in front of a real one: every call through it is noted as text ("glViewport(200,
// 0, 400, 300)") and then made. Shows which state changes reach OpenGL and which do not. One log
// at a time; main thread only.

#include <cstddef>
#include <string>
#include <vector>

#include "gfx/gl/gl_functions.h"

namespace tessera::gl {

class GlCallLog {
  public:
    // Remembers the table's entries and points each at a recording one (entries that are null
    // stay null).
    static void Install(GlFunctions& table);
    // Puts the remembered entries back.
    static void Uninstall(GlFunctions& table);

    static const std::vector<std::string>& Calls();
    static std::size_t Count();
    // Calls of one function ("glViewport").
    static std::size_t Count(const std::string& name);
    // Calls exactly as written, arguments included ("glEnable(2896)").
    static std::size_t Occurrences(const std::string& call);
    // The calls of one function, arguments included.
    static std::vector<std::string> CallsOf(const std::string& name);
    static void Clear();
};

}  // namespace tessera::gl
