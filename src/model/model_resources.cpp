#include "model/model_resources.h"

#include "base/step_trace.h"
#include "model/model_cache.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"
#include "model/model_geometry_reader.h"
#include "model/model_instance_stand_in.h"

namespace tessera {
namespace {
bool gStarted = false;
}

void StartModelResources() {
    TraceStep("StartModelResources");
    InstallStandInModelServices();
    RegisterModelGeometryReader();
    // Last: the ring of per-frame matrices, all identity.
    ResetModelDrawState();
    InitModelMatrixRing();
    gStarted = true;
}

void StopModelResources() {
    TraceStep("StopModelResources");
    RemoveStandInModelServices();
    UnregisterModelGeometryReader();
    ClearModelDrawQueues();
    ClearModelCache();
    gStarted = false;
}

bool AreModelResourcesStarted() {
    return gStarted;
}

}  // namespace tessera
