#include "model/model_view.h"

#include "model/emitter_manager.h"
#include "model/model_draw_state.h"
#include "model/scene_model_instance.h"
#include "model/scene_model_services.h"

namespace tessera {

void BeginModelView(const Vector3& cameraPosition) {
    SetDrawCameraPosition(cameraPosition);
    UpdateFrustumPlanes();
}

void SetModelViewStep(const float seconds) {
    SetSharedAnimationStep(static_cast<std::int32_t>(seconds * kAnimationTicksPerSecond));
    // Before this frame's poses: emitters posed last frame are skipped once, the rest are ticked.
    GetEmitterManager().UpdateAll(seconds, Vector3{}, Vector3{});
}

void DrawSceneModelInstances() {
    DrawWorldModelInstances();
    // Emitters whose models went still show their last particles.
    if (EmitterManager* const emitters = FindEmitterManager()) emitters->QueueDyingEmitterDraws();
}

}  // namespace tessera
