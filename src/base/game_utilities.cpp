/*
 * Brings the shared services up and down as a pair. The stop also frees what callers built in
 * between, such as colour textures, object tables and counters, so it covers more than the start
 * made.
 */
#include "base/game_utilities.h"

#include "base/c_random.h"
#include "base/debug_flags.h"
#include "base/default_light.h"
#include "base/game_text.h"
#include "base/graphics_hooks.h"
#include "base/object_data_tables.h"
#include "base/profiling_counters.h"
#include "base/standard_colors.h"
#include "base/step_trace.h"
#include "platform/app/application.h"

namespace tessera {

int GetBuildNumber() {
    return kBuildNumber;
}

void StartGameText() {
    TraceStep("StartGameText");
    LoadStringTable();
    RegisterDebugFlagCommands();
    CreateDefaultLightSet();
    GetCRandomGenerator().Seed(platform::app::GetTimeMs());
}

void StopGameText() {
    TraceStep("StopGameText");
    ReleaseDefaultLightSet();
    UnregisterDebugFlagCommands();
    ReleaseColorTextures();
    ReleaseStringTable();
    ReleaseObjectDataTables();
    ClearWarnOnceSet();
    FreeCounters();
    // Cached colour textures give up their references above, before the image caches go.
    graphics::StopImages();
}

}  // namespace tessera
