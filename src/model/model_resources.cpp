#include "model/model_resources.h"

#include "base/step_trace.h"
#include "model/model_instance_stand_in.h"

namespace tessera {
namespace {
bool gStarted = false;
}

void StartModelResources() {
    TraceStep("StartModelResources");
    InstallStandInModelServices();
    gStarted = true;
}

void StopModelResources() {
    TraceStep("StopModelResources");
    RemoveStandInModelServices();
    gStarted = false;
}

bool AreModelResourcesStarted() {
    return gStarted;
}

}  // namespace tessera
