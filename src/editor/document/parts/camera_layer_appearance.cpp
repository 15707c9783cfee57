// How the view shows a camera object: the camera model stands at the camera's target and points
// the way the camera looks, its body reaching back toward the eye; it grows with the camera's
// distance, so a camera that looks from far stands out from one close to its target. Picking
// takes the model as it is drawn.
#include <algorithm>
#include <cmath>

#include "editor/document/parts/camera_layer.h"
#include "platform/support/text.h"

namespace tessera {

namespace {

// The model's tip is its origin and it looks along +x.
constexpr const char* kCameraModelName = "editor\\camera.model";
constexpr float kRadiansPerDegree = 0.0174532925f;
// The model's scale per unit of distance, and the smallest scale (a close camera stays visible).
constexpr float kScalePerDistance = 1.0f / 1000.0f;
constexpr float kSmallestScale = 0.5f;
// The selection circle's size per unit of distance, and its limits.
constexpr float kRadiusPerDistance = 0.04f;
constexpr float kSmallestRadius = 32.0f;
constexpr float kLargestRadius = 256.0f;

float ModelScale(const MapCameraRecord& camera) {
    return std::max(camera.values[kCameraDistance] * kScalePerDistance, kSmallestScale);
}

}  // namespace

const MapCameraRecord* CameraLayer::CameraOf(const PlacedObject& object) const {
    const std::int32_t index = FindById(object.id);
    return index >= 0 ? &GetRecord(index) : nullptr;
}

float CameraLayer::GetObjectPlacement(const PlacedObject& object, Matrix4& placement) const {
    const MapCameraRecord* const camera = CameraOf(object);
    if (camera == nullptr) {
        PlacedObjectLayer::BuildTransform(object, placement);
        return 1.0f;
    }
    // Turned about z by the facing (the object's own, which a turn in the view changes first),
    // then pitched about y by minus the angle of attack and rolled about x: the model's +x becomes
    // the way from the eye to the target.
    const float yaw = object.key.facing;
    const float pitch = -camera->values[kCameraAngleOfAttack] * kRadiansPerDegree;
    const float roll = camera->values[kCameraRoll] * kRadiansPerDegree;
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    const float cr = std::cos(roll), sr = std::sin(roll);
    const Vector3 forward{cp * cy, cp * sy, -sp};
    const Vector3 side{sr * sp * cy - cr * sy, sr * sp * sy + cr * cy, sr * cp};
    const Vector3 up{cr * sp * cy + sr * sy, cr * sp * sy - sr * cy, cr * cp};
    placement.Set(forward.x, forward.y, forward.z, 0, side.x, side.y, side.z, 0, up.x, up.y, up.z, 0,
                  object.key.x, object.key.y, object.key.z + camera->values[kCameraZOffset], 1);
    return ModelScale(*camera);
}

void CameraLayer::GetObjectTransform(const PlacedObject& object, Matrix4& matrix) const {
    const float scale = GetObjectPlacement(object, matrix);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) matrix.m[row * 4 + column] *= scale;
    }
}

void CameraLayer::GetObjectBounds(const PlacedObject& object, Vector3& minimum, Vector3& maximum) const {
    const MapCameraRecord* const camera = CameraOf(object);
    if (camera == nullptr) {
        PlacedObjectLayer::VisibilityBounds(object, minimum, maximum);
        return;
    }
    const float d = camera->values[kCameraDistance];
    const PlacementKey& key = object.key;
    minimum = {key.x - d, key.y - d, key.z - d};
    maximum = {key.x + d, key.y + d, key.z + d};
}

float CameraLayer::GetObjectRadius(const PlacedObject& object) const {
    const MapCameraRecord* const camera = CameraOf(object);
    if (camera == nullptr) return PlacedObjectLayer::SelectionCircleSize(object);
    return std::clamp(camera->values[kCameraDistance] * kRadiusPerDistance, kSmallestRadius, kLargestRadius);
}

bool CameraLayer::PickCamera(const Vector3& start, const Vector3& end, std::int32_t& index,
                             Vector3& point) const {
    float best = 2.0f;
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < Count(); ++i) {
        const PlacedObject& object = At(i);
        if ((object.flags & kPlacedPickable) == 0 || object.model == nullptr || CameraOf(object) == nullptr)
            continue;
        Matrix4 placement;
        const float scale = GetObjectPlacement(object, placement);
        float t = 0.0f;
        if (object.model->IntersectSegment(placement, scale, start, end, t) && t >= 0.0f && t <= 1.0f &&
            t < best) {
            best = t;
            found = i;
        }
    }
    if (found < 0) return false;
    index = found;
    point = {start.x + (end.x - start.x) * best, start.y + (end.y - start.y) * best,
             start.z + (end.z - start.z) * best};
    return true;
}

void CameraLayer::RefreshObject(PlacedObject& object) {
    GridInsert(object.index, object.key.x, object.key.y);
    UpdateTransform(object);
    // A selected camera's circle follows its place and its distance.
    if (object.selectionMark != kNoMark) ApplySelectionCircle(object, true);
}

bool CameraLayer::ModelName(const PlacedObject& /*record*/, char* const buffer,
                            const std::size_t size) const {
    platform::support::StrCopy(buffer, kCameraModelName, size);
    return true;
}

void CameraLayer::BuildTransform(const PlacedObject& record, Matrix4& matrix) const {
    GetObjectTransform(record, matrix);
}

void CameraLayer::VisibilityBounds(const PlacedObject& record, Vector3& minimum, Vector3& maximum) const {
    GetObjectBounds(record, minimum, maximum);
}

}  // namespace tessera
