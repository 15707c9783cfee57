#pragma once
// The camera of a model scene: a property host whose nine properties (pitch, distance, far and
// near distances, field of view, roll, yaw, eye and target) become the device's projection and
// view for a rectangle. The game camera, the world view, the model frames and the preview scene
// set or bind them. Also here: the screen projection that draws models inside an interface
// rectangle, and the unprojection of a screen point into a picking ray.

#include "base/ui_rect.h"
#include "base/vector3.h"
#include "model/property_host.h"

namespace tessera {

enum SceneCameraProperty : int {
    kCameraPitch = 0,
    kCameraDistance = 1,
    kCameraFar = 2,
    kCameraNear = 3,
    kCameraFieldOfView = 4,
    kCameraRoll = 5,
    kCameraYaw = 6,
    kCameraEye = 7,
    kCameraTarget = 8,
    kSceneCameraPropertyCount = 9,
};

// The defaults of a new camera: the distance (also the eye's x), the far and near distances and
// the field of view in radians.
inline constexpr float kDefaultCameraDistance = 1200.0f;
inline constexpr float kDefaultCameraFar = 8000.0f;
inline constexpr float kDefaultCameraNear = 16.0f;
inline constexpr float kDefaultCameraFieldOfView = 0.9f;
// Half the depth of the screen projection's box.
inline constexpr float kScreenProjectionDepth = 500.0f;

class SceneCamera final : public PropertyHost {
  public:
    // Holds one reference for the caller.
    static SceneCamera* Create();
    // A camera whose properties hold the source's current values, unbound.
    static SceneCamera* Clone(SceneCamera& source);

    // Makes the projection and view of the camera for the rectangle current on the device; an
    // empty rectangle changes nothing.
    void Apply(const UIRect& rect);

    // The up direction from the roll and yaw: (0, 0, 1) without roll.
    Vector3 UpVector() const;

  private:
    SceneCamera();
    ~SceneCamera() override = default;

    AngleNode pitch_{0.0f};
    FloatNode distance_{kDefaultCameraDistance};
    FloatNode far_{kDefaultCameraFar};
    FloatNode near_{kDefaultCameraNear};
    AngleNode fieldOfView_{kDefaultCameraFieldOfView};
    AngleNode roll_{0.0f};
    AngleNode yaw_{0.0f};
    Vector3Node eye_{Vector3{kDefaultCameraDistance, 0.0f, 0.0f}};
    Vector3Node target_{};
};

SceneCamera* CreateSceneCamera();
SceneCamera* CloneSceneCamera(SceneCamera& source);
void UpdateSceneCamera(SceneCamera& camera, float step);

// eye = target - distance x (cos pitch cos yaw, cos pitch sin yaw, sin pitch); the other one
// walks the same line forward from the eye.
Vector3 CameraEyeFromTarget(SceneCamera& camera);
Vector3 CameraTargetFromEye(SceneCamera& camera);

// The points of the near and far planes under the fractions (fx from left 0 to right 1, fy from
// bottom 0 to top 1) of the device's current view volume.
void UnprojectScreenPoint(Vector3& nearPoint, Vector3& farPoint, float fx, float fy);

// Draws in the rectangle's own units: an orthographic box centred on the rectangle, depth turned
// towards the viewer, the view moved so that `origin` is the model space's origin.
void ApplyScreenProjection(const UIRect& rect, const Vector3& origin);

}  // namespace tessera
