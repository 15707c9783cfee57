#pragma once
// The front end's preview scene as the world's effects read it: the scene's model instance is a
// property host whose 3-vector properties hold its camera, and the scene camera turns them into the
// view and projection of a viewport. The model layer registers the real services when it reads
// scene files (SetSceneServices); until then no property is found and no camera is applied.

#include <cstdint>

#include "base/vector3.h"
#include "gfx/render_device.h"

namespace tessera {

class ModelInstance;

// The scene's properties that place its camera.
inline constexpr std::int32_t kSceneCameraPositionProperty = 7;
inline constexpr std::int32_t kSceneCameraDirectionProperty = 8;

class SceneServices {
  public:
    virtual ~SceneServices() = default;
    // Reads a 3-vector property, evaluating its getter first when one is bound; false (out left as
    // it was) when the host has no such property.
    virtual bool GetVector3Property(ModelInstance& /*host*/, std::int32_t /*property*/, Vector3& /*out*/) {
        return false;
    }
    // Computes the view and projection of the scene's camera for the viewport and makes them current.
    virtual void ApplySceneCamera(ModelInstance& /*scene*/, const DeviceViewport& /*viewport*/) {}
};

SceneServices& GetSceneServices();
// The caller keeps the services alive while they are registered; null goes back to the defaults.
void SetSceneServices(SceneServices* services);

}  // namespace tessera
