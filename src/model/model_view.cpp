#include "model/model_view.h"

#include "model/model_draw_state.h"

namespace tessera {

void BeginModelView(const Vector3& cameraPosition) {
    SetDrawCameraPosition(cameraPosition);
    UpdateFrustumPlanes();
}

}  // namespace tessera
