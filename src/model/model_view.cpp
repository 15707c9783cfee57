#include "model/model_view.h"

#include "model/model_draw_state.h"
#include "model/model_instance_stand_in.h"

namespace tessera {

void BeginModelView(const Vector3& cameraPosition) {
    SetDrawCameraPosition(cameraPosition);
    UpdateFrustumPlanes();
}

void DrawSceneModelInstances() {
    DrawStandInModelInstances();
}

}  // namespace tessera
