#include "model/model_resources.h"

#include "base/step_trace.h"

namespace tessera {
namespace {
bool gStarted = false;
}

void StartModelResources() {
    TraceStep("StartModelResources");
    gStarted = true;
}

void StopModelResources() {
    TraceStep("StopModelResources");
    gStarted = false;
}

bool AreModelResourcesStarted() {
    return gStarted;
}

}  // namespace tessera
