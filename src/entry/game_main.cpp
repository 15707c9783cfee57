/*
 * Takes the program from its first step to its exit status: clock, registration, base path and
 * game start, then the application loop, shutdown and unregistering. A start that fails returns
 * its own status before the loop.
 */
#include "entry/game_main.h"

#include <cstring>

#include "base/fixed_names.h"
#include "base/step_trace.h"
#include "entry/life_cycle.h"
#include "platform/app/application.h"
#include "platform/app/host_args.h"
#include "platform/support/errors.h"

namespace tessera {
namespace {

constexpr std::size_t kPathSize = 260;

}  // namespace

// The framework's base directory with the fixed sub-path, bounded to 260 characters.
void SetSupportBasePath() {
    char path[kPathSize] = {};
    platform::app::GetBaseDirectory(path, sizeof path);
    const std::size_t length = std::strlen(path);
    // strncat writes its terminator beyond the count, so one byte is held back: a directory of 20
    // characters leaves 260 - 1 - 20 = 239.
    const std::size_t room = sizeof path - 1 - length;
    std::strncat(path, fixed_names::kBasePathSubPath, room);
    platform::support::SetBasePath(path);
}

int GameMain(void* const hostValue) {
    namespace app = platform::app;
    // -loglevel holds from the first step on.
    app::ApplyLogLevelOption(hostValue);
    TraceStep("SetFrameClock");
    app::SetFrameClock(app::GetTimeMs());
    TraceStep("RegisterApplication");
    app::RegisterApplication(fixed_names::kApplicationTag, hostValue);
    TraceStep("SetBasePath");
    SetSupportBasePath();
    if (GameInit() == 0) return GetGameInitFailure();
    TraceStep("RunApplicationLoop");
    // Kept until the end, so that shutdown and unregistering run even when the loop did not start.
    const bool started = app::RunApplicationLoop();
    GameShutdown();
    TraceStep("UnregisterApplication");
    app::UnregisterApplication(fixed_names::kApplicationTag);
    return started ? app::kExitNormal : app::kExitStartFailed;
}

}  // namespace tessera
