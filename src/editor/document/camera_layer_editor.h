#pragma once
// The editor's side of the camera layer: the camera mode's clicks, bands and drags select and move
// the cameras' objects (the layer keeps each record in step with its object), and the camera
// list's operations: stepping the selection to the next or previous camera with wrapping, moving
// the first selected camera up or down the list, and sorting the list by name.

#include <cstdint>

#include "editor/document/placed_layer_editor.h"

namespace tessera {

class CameraLayer;

class CameraLayerEditing final : public PlacedLayerEditor {
  public:
    explicit CameraLayerEditing(CameraLayer& cameras);
    CameraLayer& Cameras() const;

    // By camera index (the list's order); a camera without an object is never selected.
    void SetCameraSelected(std::int32_t camera, bool on);
    bool IsCameraSelected(std::int32_t camera) const;
    // -1 when none is selected.
    std::int32_t FirstSelectedCamera() const;

    bool HasCameras() const;
    // Only the next (or previous) camera is selected, wrapping; the first (or last) when none is.
    void SelectNext(bool previous);
    // Whether the first selected camera has a neighbour on that side.
    bool CanMoveSelection(bool up) const;
    // The first selected camera changes places with that neighbour.
    void MoveSelection(bool up);
    // Names compared without letter case, empty names last.
    void SortByName();
};

}  // namespace tessera
