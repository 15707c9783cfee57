/*
 * Brings the shared services behind models up and down and records which state they are in. Start
 * installs the services and the geometry reader before it resets the draw state and the matrix
 * ring, and sets the started flag last; stop removes them, empties the queues and the cache, and
 * clears the flag.
 */
#include "model/model_resources.h"

#include "base/step_trace.h"
#include "model/emitter_manager.h"
#include "model/model_cache.h"
#include "model/model_draw_queue.h"
#include "model/model_draw_state.h"
#include "model/model_geometry_reader.h"
#include "model/scene_model_services.h"
#include "model/sequence_table.h"

namespace tessera {
namespace {
bool gStarted = false;
}

void StartModelResources() {
    TraceStep("StartModelResources");
    InstallSceneModelServices();
    ResetModelEmitterRandom();
    RegisterModelGeometryReader();
    // Last: the ring of per-frame matrices, all identity.
    ResetModelDrawState();
    InitModelMatrixRing();
    gStarted = true;
}

void StopModelResources() {
    TraceStep("StopModelResources");
    RemoveSceneModelServices();
    ClearSequenceTables();
    UnregisterModelGeometryReader();
    ClearModelDrawQueues();
    ClearModelCache();
    DestroyEmitterManager();
    gStarted = false;
}

bool AreModelResourcesStarted() {
    return gStarted;
}

}  // namespace tessera
