#include "editor/document/camera_layer_editor.h"

#include "editor/document/parts/camera_layer.h"

namespace tessera {

CameraLayerEditing::CameraLayerEditing(CameraLayer& cameras) : PlacedLayerEditor(cameras) {}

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
    Cameras().SwapRecords(first, up ? first - 1 : first + 1);
}

void CameraLayerEditing::SortByName() {
    Cameras().SortRecordsByName();
}

}  // namespace tessera
