#include "model/model_resources.h"

#include "base/step_trace.h"
#include "model/model_cache.h"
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
    gStarted = true;
}

void StopModelResources() {
    TraceStep("StopModelResources");
    RemoveStandInModelServices();
    UnregisterModelGeometryReader();
    ClearModelCache();
    gStarted = false;
}

bool AreModelResourcesStarted() {
    return gStarted;
}

}  // namespace tessera
