/*
 * Holds the arithmetic of a camera setup: presets, value limits, and conversions to the view
 * camera and the scene camera. A setup describes the camera relative to a target, with its angles
 * in degrees; the eye position is always derived from target, angles and distance. Setup fields
 * are reached by channel number, which also picks the row of the limit tables, so clamping works
 * the same way for a single field and a whole setup. The scene camera takes radians and stores its
 * eye as a property, which has to be recomputed after each change to what it depends on.
 */
#include "editor/document/camera_setup.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "editor/document/document_names.h"
#include "model/scene_camera.h"
#include "world/editor_tool_names.h"

namespace tessera {

namespace names = document_names;
namespace world = world_names;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// The number of presets offered, and the length of the angle and distance tables. The rotation
// table is longer, so GetCameraPreset checks its index against each length separately.
constexpr int kPresetCount = 6;
constexpr float kPresetAngleOfAttack[kPresetCount] = {304.0f, 311.0f, 318.0f, 325.0f, 332.0f, 335.0f};
constexpr float kPresetDistance[kPresetCount] = {1650.0f, 1600.0f, 1500.0f, 1400.0f, 1275.0f, 1200.0f};
// The rotation of an index, read with the same index as the angle: three groups of six.
constexpr std::array<float, 18> kPresetRotation = {90.0f,  90.0f,  90.0f,  90.0f,  90.0f,  90.0f,
                                                   20.0f,  20.0f,  20.0f,  20.0f,  20.0f,  20.0f,
                                                   160.0f, 160.0f, 160.0f, 160.0f, 160.0f, 160.0f};

constexpr float kExtent = names::kCameraTargetExtent;
// The far clip starts at kNearest + 1 and the near clip ends at kNearest, so a clamped near clip
// stays below that minimum without either value having to look at the other.
constexpr float kNearest = names::kCameraLargestNearClip;

// Rows are indexed by channel number and hold the minimum, the maximum and whether the value wraps
// around like an angle.
constexpr CameraValueLimit kEditorLimits[kCameraChannelCount] = {
    {-kExtent, kExtent, 0},
    {-kExtent, kExtent, 0},
    {-world::kCameraHeightLimit, world::kCameraHeightLimit, 0},
    {0.0f, 360.0f, 1},
    {0.0f, 360.0f, 1},
    {world::kCameraMinDistance, 100000.0f, 0},
    {0.0f, 360.0f, 1},
    {world::kCameraMinFov, world::kCameraMaxFov, 0},
    {kNearest + 1.0f, 1000000.0f, 0},
    {1.0f, kNearest, 0},
};

// Camera objects play in the game, whose camera looks down and not too far.
constexpr CameraValueLimit kGameLimits[kCameraChannelCount] = {
    {-kExtent, kExtent, 0},
    {-kExtent, kExtent, 0},
    {-world::kCameraHeightLimit, world::kCameraHeightLimit, 0},
    {0.0f, 360.0f, 1},
    {names::kCameraGameMinAngleOfAttack, names::kCameraGameMaxAngleOfAttack, 1},
    {world::kCameraMinDistance, 100000.0f, 0},
    {0.0f, 360.0f, 1},
    {world::kCameraMinFov, world::kCameraMaxFov, 0},
    {kNearest + 1.0f, names::kCameraGameMaxFarClip, 0},
    {1.0f, kNearest, 0},
};

// The order in which a whole setup is clamped.
constexpr int kSetupClampOrder[8] = {kChannelAngleOfAttack, kChannelRotation, kChannelDistance,
                                     kChannelFieldOfView,   kChannelFarClip,  kChannelNearClip,
                                     kChannelRoll,          kChannelZOffset};

}  // namespace

// The pointer leads into the given setup and is valid only as long as that setup. Channels without
// a field here give null, which callers have to expect.
float* SetupField(CameraSetup& setup, const int channel) {
    switch (channel) {
        case kChannelZOffset:
            return &setup.zOffset;
        case kChannelRotation:
            return &setup.rotation;
        case kChannelAngleOfAttack:
            return &setup.angleOfAttack;
        case kChannelDistance:
            return &setup.distance;
        case kChannelRoll:
            return &setup.roll;
        case kChannelFieldOfView:
            return &setup.fieldOfView;
        case kChannelFarClip:
            return &setup.farClip;
        case kChannelNearClip:
            return &setup.nearClip;
        default:
            return nullptr;
    }
}

float SetupFieldValue(const CameraSetup& setup, const int channel) {
    // SetupField needs a setup it may modify, so the const one is copied first. A channel without
    // a field reads as 0.
    CameraSetup copy = setup;
    const float* const field = SetupField(copy, channel);
    return field != nullptr ? *field : 0.0f;
}

int CameraPresetCount() {
    return kPresetCount;
}

// An index outside a table falls back to that table's first entry. Index 7 therefore takes
// rotation 20 from the longer table but angle 304 and distance 1650 from entry 0, while index -1
// gives 90, 304 and 1650.
CameraSetup GetCameraPreset(const int index) {
    const bool known = index >= 0 && index < kPresetCount;
    const bool rotationKnown = index >= 0 && index < static_cast<int>(kPresetRotation.size());
    CameraSetup setup;
    setup.rotation = kPresetRotation[rotationKnown ? static_cast<std::size_t>(index) : 0];
    setup.angleOfAttack = kPresetAngleOfAttack[known ? index : 0];
    setup.distance = kPresetDistance[known ? index : 0];
    setup.fieldOfView = 70.0f;
    setup.farClip = 5000.0f;
    setup.nearClip = 100.0f;
    return setup;
}

const CameraValueLimit& CameraChannelLimit(const int channel, const bool gameLimits) {
    // A channel out of range gets the nearest row, so the returned reference is valid for every
    // input. ClampCameraField refuses such channels before it asks.
    const int row = std::clamp(channel, 0, kCameraChannelCount - 1);
    return gameLimits ? kGameLimits[row] : kEditorLimits[row];
}

void ClampCameraField(float& value, const int channel, const bool gameLimits) {
    if (channel < 0 || channel >= kCameraChannelCount) return;
    const CameraValueLimit& limit = CameraChannelLimit(channel, gameLimits);
    // A value that is no number would pass every comparison below unchanged.
    if (std::isnan(value)) value = limit.minimum;
    if (limit.wraps != 0) {
        // At most one turn is taken off: 370 becomes 10, but 800 becomes 440 and is cut to 360
        // below. Exactly 360 stays as it is.
        if (value > limit.maximum) value = value - limit.maximum + limit.minimum;
        // With limits 0 and 360, -30 becomes 360 - 30 = 330.
        if (value < limit.minimum) value = limit.maximum - (limit.minimum - value);
    }
    value = std::max(std::min(value, limit.maximum), limit.minimum);
}

// The pointer is used without a null check, so each channel in kSetupClampOrder must have a field
// in SetupField.
void ClampCameraSetup(CameraSetup& setup, const bool gameLimits) {
    for (const int channel : kSetupClampOrder)
        ClampCameraField(*SetupField(setup, channel), channel, gameLimits);
}

// The eye lies d behind the target along the view direction. An angle between 180 and 360 has a
// negative sine and so puts the eye above the target: with rotation 90, angle 304, distance 1650
// and no offset, it is about 923 lower in y and 1368 higher in z.
Vector3 ComputeCameraEye(const CameraSetup& setup, const Vector3& target) {
    const float r = setup.rotation * kDegreesToRadians;
    const float a = setup.angleOfAttack * kDegreesToRadians;
    const float d = setup.distance;
    return {target.x - d * std::cos(r) * std::cos(a), target.y - d * std::sin(r) * std::cos(a),
            target.z + setup.zOffset - d * std::sin(a)};
}

// Gives a unit vector at right angles to the view direction, turned about that direction by the
// roll. With roll 0, rotation 90 and angle 304 it is about (0, 0.83, 0.56).
Vector3 ComputeCameraUp(const CameraSetup& setup) {
    const float r = setup.rotation * kDegreesToRadians;
    const float a = setup.angleOfAttack * kDegreesToRadians;
    const float l = setup.roll * kDegreesToRadians;
    return {std::sin(r) * std::sin(l) - std::cos(r) * std::sin(a) * std::cos(l),
            -std::cos(r) * std::sin(l) - std::sin(r) * std::sin(a) * std::cos(l), std::cos(a) * std::cos(l)};
}

CameraView ToCameraView(const CameraSetup& setup) {
    CameraView view;
    view.heightOffset = setup.zOffset;
    // The view's yaw lags the rotation by 90 degrees and its pitch has the opposite sign. Rotation
    // 20 and angle 304 give -70 and -304, which is why both are clamped at the end.
    view.yaw = setup.rotation - 90.0f;
    view.pitch = -setup.angleOfAttack;
    view.distance = setup.distance;
    view.fieldOfView = setup.fieldOfView;
    view.farDistance = setup.farClip;
    view.nearDistance = setup.nearClip;
    view.roll = setup.roll;
    // The view camera keeps its angles within 0..360.
    const CameraValueLimit* const limits = CameraLimits();
    view.yaw = ClampCameraValue(limits[kLimitYaw], view.yaw);
    view.pitch = ClampCameraValue(limits[kLimitPitch], view.pitch);
    return view;
}

// The reverse of ToCameraView. Yaw 300 becomes 390 and wraps to 30; pitch 56 becomes -56 and wraps
// to 304. The editor limits are used because they allow the full circle for both angles.
CameraSetup FromCameraView(const CameraView& view) {
    CameraSetup setup;
    setup.zOffset = view.heightOffset;
    setup.rotation = view.yaw + 90.0f;
    setup.angleOfAttack = -view.pitch;
    setup.distance = view.distance;
    setup.roll = view.roll;
    setup.fieldOfView = view.fieldOfView;
    setup.farClip = view.farDistance;
    setup.nearClip = view.nearDistance;
    ClampCameraField(setup.rotation, kChannelRotation, false);
    ClampCameraField(setup.angleOfAttack, kChannelAngleOfAttack, false);
    return setup;
}

void ApplyCameraSetup(SceneCamera& camera, const CameraSetup& setup, const Vector3& target) {
    camera.SetFloatProperty(kCameraPitch, setup.angleOfAttack * kDegreesToRadians);
    camera.SetFloatProperty(kCameraDistance, setup.distance);
    camera.SetFloatProperty(kCameraFar, setup.farClip);
    camera.SetFloatProperty(kCameraNear, setup.nearClip);
    camera.SetFloatProperty(kCameraFieldOfView, setup.fieldOfView * kDegreesToRadians);
    camera.SetFloatProperty(kCameraRoll, setup.roll * kDegreesToRadians);
    camera.SetFloatProperty(kCameraYaw, setup.rotation * kDegreesToRadians);
    camera.SetVector3PropertyMasked(kCameraTarget, target, 0);
    // This comes last because the eye is worked out from the properties the camera holds by then.
    UpdateSceneCameraEye(camera);
}

// Needed after any change to the target, the angles or the distance; until then the camera keeps
// the eye of its former state.
void UpdateSceneCameraEye(SceneCamera& camera) {
    camera.SetVector3PropertyMasked(kCameraEye, CameraEyeFromTarget(camera), 0);
}

void SetSceneCameraTarget(SceneCamera& camera, const Vector3& target) {
    camera.SetVector3PropertyMasked(kCameraTarget, target, 0);
    UpdateSceneCameraEye(camera);
}

// Takes degrees and stores radians, without wrapping or clamping the angle.
void SetSceneCameraRotation(SceneCamera& camera, const float degrees) {
    camera.SetFloatProperty(kCameraYaw, degrees * kDegreesToRadians);
    UpdateSceneCameraEye(camera);
}

// The target stays where it is; the eye is what moves. The distance is stored as given, so limits
// are up to the caller.
void SetSceneCameraDistance(SceneCamera& camera, const float distance) {
    camera.SetFloatProperty(kCameraDistance, distance);
    UpdateSceneCameraEye(camera);
}

}  // namespace tessera
