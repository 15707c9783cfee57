/*
 * Keeps one shared on/off switch, on until EnableWaitPanels changes it, and traces each change
 * request.
 */
#include "base/wait_panels.h"

#include "base/step_trace.h"

namespace tessera {
namespace {
bool gEnabled = true;
}

void EnableWaitPanels(const int flag) {
    TraceStep(flag != 0 ? "EnableWaitPanels(1)" : "EnableWaitPanels(0)");
    gEnabled = flag != 0;
}

bool AreWaitPanelsEnabled() {
    return gEnabled;
}

}  // namespace tessera
