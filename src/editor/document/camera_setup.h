#pragma once
// The editor's camera setup: eight numbers that place a perspective camera relative to a target
// point, the six preset views, the limits of every camera value (the editor's own view, and the
// narrower game limits of camera objects and previews), the eye and up direction of a setup, and
// its transfer onto a scene camera of the model layer.

#include <cstdint>

#include "base/vector3.h"
#include "world/view/view_camera.h"

namespace tessera {

class SceneCamera;

// Angles in degrees, distances in world units. The order is the one camera objects store.
struct CameraSetup {
    float zOffset = 0.0f;
    float rotation = 0.0f;
    float angleOfAttack = 0.0f;
    float distance = 0.0f;
    float roll = 0.0f;
    float fieldOfView = 0.0f;
    float farClip = 0.0f;
    float nearClip = 0.0f;
    friend bool operator==(const CameraSetup&, const CameraSetup&) = default;
};

// The ten camera values by number: the target's x and y, then the setup's fields in order.
enum CameraChannel : int {
    kChannelTargetX = 0,
    kChannelTargetY,
    kChannelZOffset,
    kChannelRotation,
    kChannelAngleOfAttack,
    kChannelDistance,
    kChannelRoll,
    kChannelFieldOfView,
    kChannelFarClip,
    kChannelNearClip,
    kCameraChannelCount
};

// A setup field by channel (2..9); null for the target's channels and any other number.
float* SetupField(CameraSetup& setup, int channel);
float SetupFieldValue(const CameraSetup& setup, int channel);

int CameraPresetCount();
// Index 0 is the editor's default view; an index outside the presets takes preset 0's angle and
// distance.
CameraSetup GetCameraPreset(int index);

// The limits of one channel in the editor's table or the game's.
const CameraValueLimit& CameraChannelLimit(int channel, bool gameLimits);
// One step of wrap-around for angles (370 becomes 10, -30 becomes 330), then the clamp.
void ClampCameraField(float& value, int channel, bool gameLimits);
void ClampCameraSetup(CameraSetup& setup, bool gameLimits);

Vector3 ComputeCameraEye(const CameraSetup& setup, const Vector3& target);
Vector3 ComputeCameraUp(const CameraSetup& setup);

// The view camera measures its yaw from +y and its pitch downward; a setup measures its rotation
// from +x and its angle of attack upward. The same view either way.
CameraView ToCameraView(const CameraSetup& setup);
CameraSetup FromCameraView(const CameraView& view);

// The setup and target onto a scene camera's properties (the z offset is not carried), then its
// eye from them.
void ApplyCameraSetup(SceneCamera& camera, const CameraSetup& setup, const Vector3& target);
void UpdateSceneCameraEye(SceneCamera& camera);
void SetSceneCameraTarget(SceneCamera& camera, const Vector3& target);
void SetSceneCameraRotation(SceneCamera& camera, float degrees);
void SetSceneCameraDistance(SceneCamera& camera, float distance);

}  // namespace tessera
