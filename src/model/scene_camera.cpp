#include "model/scene_camera.h"

#include "object/classes/service_slot.h"

namespace tessera {

SceneServices& GetSceneServices() {
    return ServiceSlot<SceneServices>::Get();
}

void SetSceneServices(SceneServices* services) {
    ServiceSlot<SceneServices>::Set(services);
}

}  // namespace tessera
