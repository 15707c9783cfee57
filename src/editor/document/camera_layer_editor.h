#pragma once
// The editor's side of the camera layer: the camera mode's clicks, bands and drags select and move
// the cameras' objects (the layer keeps each record in step with its object), and the camera
// list's operations: stepping the selection to the next or previous camera with wrapping, moving
// the first selected camera up or down the list, and sorting the list by name. A double click on a
// selected camera, or the layer's action command, opens the properties dialog of the selection;
// the dialog lives above the document, so the layer drives it through the interface below.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/port.h"
#include "editor/document/placed_layer_editor.h"

namespace tessera {

class CameraLayer;
class EditorWorkspace;

// What the properties dialog edits of one camera: its ten values and its name.
struct CameraEditRecord {
    std::array<float, 10> values{};
    std::string name;
    friend bool operator==(const CameraEditRecord&, const CameraEditRecord&) = default;
};

class CameraPropertiesEditor {
  public:
    virtual ~CameraPropertiesEditor() = default;
    // accepted: 1 for OK. The callback runs before the dialog goes; its 0 keeps it open.
    using CloseCallback = std::function<int(int accepted)>;
    // Runs once, when the dialog is gone (whatever ended it).
    using GoneCallback = std::function<void()>;
    virtual void SetCallbacks(CloseCallback close, GoneCallback gone) = 0;
    // Replaces the edited records; may be called again while the dialog is open.
    virtual void SetCameras(const std::vector<CameraEditRecord>& records) = 0;
    virtual std::vector<CameraEditRecord> GetCameras() const = 0;
    virtual void ShowAndActivate() = 0;
    // Ends the dialog as cancelled; it is gone afterwards.
    virtual void EndDialog() = 0;
};

class CameraPropertiesDialogs {
  public:
    virtual ~CameraPropertiesDialogs() = default;
    // A new dialog that owns itself until it closes; null when none can be made.
    virtual CameraPropertiesEditor* Open(EditorWorkspace& /*workspace*/) const { return nullptr; }
};
using CameraPropertiesDialogPort = Port<const CameraPropertiesDialogs>;

class CameraLayerEditing final : public PlacedLayerEditor {
  public:
    explicit CameraLayerEditing(CameraLayer& cameras);
    // An open properties dialog ends with it.
    ~CameraLayerEditing() override;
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

    // --- the properties dialog ---
    // The workspace whose undo list takes the dialog's changes and whose view it previews in.
    void SetWorkspace(EditorWorkspace* workspace) { workspace_ = workspace; }
    // The selected cameras in list order, given to the dialog (an open one is refilled).
    void OpenPropertiesForSelection();
    CameraPropertiesEditor* PropertiesDialog() const { return dialog_; }
    // By camera id, in the order they were handed to the dialog.
    const std::vector<std::int32_t>& PropertiesCameraIds() const { return dialogIds_; }
    // The dialog's close: accepted records are applied as one undo step; a blank name, or one that
    // another camera has (their variables would clash), is refused and keeps the dialog open.
    int OnPropertiesClosed(int accepted);
    // The open dialog ends as cancelled.
    void EndPropertiesDialog();

    // A camera turned in the view takes its object's facing as its rotation.
    void ObjectChanged(EditorLayer& layer, std::int32_t index, std::int32_t notification,
                       const PlacementKey& before) override;

  protected:
    // Picks the cameras as they are drawn (turned, pitched and scaled with their distance).
    bool PickByRay(const Vector3& start, const Vector3& direction, std::int32_t& index,
                   Vector3& point) override;
    // A camera stays inside the map's camera bounds.
    bool PlacementAllowed(PlacedObject& object, const Vector3& position, std::uint32_t flags) override;
    void ActivateItem(std::int32_t index, CompoundUndoAction* undo) override;
    bool CanRunLayerAction() const override { return CountSelected() > 0; }
    void RunLayerAction(CompoundUndoAction* /*undo*/) override { OpenPropertiesForSelection(); }

  private:
    EditorWorkspace* workspace_ = nullptr;
    // Owns itself; cleared once it is gone.
    CameraPropertiesEditor* dialog_ = nullptr;
    std::vector<std::int32_t> dialogIds_;
};

}  // namespace tessera
