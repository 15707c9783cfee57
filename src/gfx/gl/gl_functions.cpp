/*
 * Empties a function table, then refills its core entries through a loader, one list row at a
 * time.
 */
#include "gfx/gl/gl_functions.h"

#include <string>

#include "platform/support/debug_log.h"

namespace tessera::gl {

bool LoadGlCoreFunctions(GlFunctions& table, const GlProcLoader loader) {
    // Done before the loader is checked, so no pointer from an earlier context survives.
    table = GlFunctions{};
    if (loader == nullptr) return false;
    // A miss does not stop the loading: each missing name gets logged.
    bool complete = true;
#define TESSERA_GL_LOAD(ret, name, params, args)                                                      \
    if (!FetchGlFunction(table.name, loader, "gl" #name)) {                                           \
        platform::support::DebugLog(platform::support::LogLevel::kError, "OpenGL lacks gl%s", #name); \
        complete = false;                                                                             \
    }
    TESSERA_GL_CORE_FUNCTIONS(TESSERA_GL_LOAD)
#undef TESSERA_GL_LOAD
    return complete;
}

}  // namespace tessera::gl
