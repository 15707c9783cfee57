#include "base/game_utilities.h"

#include "base/game_text.h"
#include "base/step_trace.h"

namespace tessera {

void StartGameText() {
    TraceStep("StartGameText");
    LoadStringTable();
}

void StopGameText() {
    TraceStep("StopGameText");
    ReleaseStringTable();
    ClearWarnOnceSet();
}

}  // namespace tessera
