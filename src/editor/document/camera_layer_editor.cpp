/*
 * Bridges two numberings: camera indices, which follow the list, and placed-object indices, which
 * the base editor uses for its selection. Selection queries and changes cross over through
 * FindObject, and stepping and moving through the list build on them. The view hooks at the end
 * write a turned object's facing back into its camera record, pick cameras along a ray and hold
 * new positions to the terrain's camera bounds. The selection itself is kept by the base class.
 */
#include "editor/document/camera_layer_editor.h"

#include <cmath>

#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;
// As far as the view's pointer reaches.
constexpr float kCameraPickDistance = 100000.0f;

}  // namespace

CameraLayerEditing::CameraLayerEditing(CameraLayer& cameras) : PlacedLayerEditor(cameras) {}

// The cast holds because the constructor hands a CameraLayer to the base class.
CameraLayer& CameraLayerEditing::Cameras() const {
    return static_cast<CameraLayer&>(Layer());
}

void CameraLayerEditing::SetCameraSelected(const std::int32_t camera, const bool on) {
    if (camera < 0 || camera >= Cameras().CameraCount()) return;
    if (const PlacedObject* const object = Cameras().FindObject(camera)) SetItemSelected(object->index, on);
}

bool CameraLayerEditing::IsCameraSelected(const std::int32_t camera) const {
    if (camera < 0 || camera >= Cameras().CameraCount()) return false;
    const PlacedObject* const object = Cameras().FindObject(camera);
    return object != nullptr && IsItemSelected(object->index);
}

std::int32_t CameraLayerEditing::FirstSelectedCamera() const {
    for (std::int32_t i = 0; i < Cameras().CameraCount(); ++i) {
        if (IsCameraSelected(i)) return i;
    }
    return -1;
}

bool CameraLayerEditing::HasCameras() const {
    return Cameras().CameraCount() > 0;
}

void CameraLayerEditing::SelectNext(const bool previous) {
    const std::int32_t count = Cameras().CameraCount();
    if (count == 0) return;
    const std::int32_t current = FirstSelectedCamera();
    std::int32_t target = previous ? count - 1 : 0;
    // Stepping back adds count - 1 instead of subtracting 1, so the left side of the remainder
    // never goes negative: with 5 cameras, back from 0 gives (0 + 4) % 5 = 4.
    if (current >= 0) target = (current + (previous ? count - 1 : 1)) % count;
    for (std::int32_t i = 0; i < count; ++i) SetCameraSelected(i, i == target);
    NotifySelectionChanged();
}

bool CameraLayerEditing::CanMoveSelection(const bool up) const {
    const std::int32_t first = FirstSelectedCamera();
    if (first < 0) return false;
    const std::int32_t other = up ? first - 1 : first + 1;
    return other >= 0 && other < Cameras().CameraCount();
}

void CameraLayerEditing::MoveSelection(const bool up) {
    if (!CanMoveSelection(up)) return;
    const std::int32_t first = FirstSelectedCamera();
    // CanMoveSelection has already shown that both indices lie within the list.
    Cameras().SwapRecords(first, up ? first - 1 : first + 1);
}

void CameraLayerEditing::SortByName() {
    Cameras().SortRecordsByName();
}

// --- the view ------------------------------------------------------------------------------------

void CameraLayerEditing::ObjectChanged(EditorLayer& layer, const std::int32_t index,
                                       const std::int32_t notification, const PlacementKey& before) {
    PlacedLayerEditor::ObjectChanged(layer, index, notification, before);
    if (notification != kNotifyFacingChanged || index < 0 || index >= Cameras().Count()) return;
    const std::int32_t camera = Cameras().FindByObject(Cameras().At(index));
    if (camera < 0) return;
    // fmod keeps the sign of its first argument, so a negative facing needs a full turn added:
    // -1.5708 radians gives about -90 and is stored as about 270.
    const float degrees = std::fmod(Cameras().At(index).key.facing * kDegreesPerRadian, 360.0f);
    Cameras().SetValue(camera, kCameraRotation, degrees < 0.0f ? degrees + 360.0f : degrees, false);
}

bool CameraLayerEditing::PickByRay(const Vector3& start, const Vector3& direction, std::int32_t& index,
                                   Vector3& point) {
    // The direction is not normalised here, so the ray reaches kCameraPickDistance units only when
    // the caller passes a unit vector.
    const Vector3 end{start.x + direction.x * kCameraPickDistance,
                      start.y + direction.y * kCameraPickDistance,
                      start.z + direction.z * kCameraPickDistance};
    return Cameras().PickCamera(start, end, index, point);
}

bool CameraLayerEditing::PlacementAllowed(PlacedObject& object, const Vector3& position,
                                          const std::uint32_t flags) {
    MapDocument* const document = workspace_ != nullptr ? workspace_->GetDocument() : nullptr;
    // Without a workspace or a document there are no bounds to test, and the base class alone
    // decides.
    if (document != nullptr && !document->GetTerrain().CameraBounds().IsInCameraBounds(position))
        return false;
    return PlacedLayerEditor::PlacementAllowed(object, position, flags);
}

}  // namespace tessera
