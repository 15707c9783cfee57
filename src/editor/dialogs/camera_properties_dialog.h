#pragma once
// The properties dialog of the map's cameras: the name (when one camera is edited) and nine of the
// ten camera values (the near clip has no field). With several cameras a value they do not share
// stays empty, and an empty field leaves each camera's own value. With its preview box checked,
// every committed change moves the workspace's view camera there; whatever the preview did, the
// view is put back when the dialog closes, so the accepted values are applied from the view the
// user had.

#include <array>
#include <memory>
#include <vector>

#include "base/vector3.h"
#include "editor/app/dialog_base.h"
#include "editor/document/camera_layer_editor.h"
#include "world/view/view_camera.h"

namespace tessera {

namespace platform::toolkit {
class WidgetCheckBox;
class WidgetEdit;
class WidgetStatic;
}  // namespace platform::toolkit

class EditorWorkspace;
class ValueField;

class CameraPropertiesDialog final : public DialogBase, public CameraPropertiesEditor {
  public:
    static constexpr int kNameEditId = 12;
    static constexpr int kPreviewBoxId = 13;
    // Channel i's edit is kFirstFieldId + 2i, its spin the next id.
    static constexpr int kFirstFieldId = 14;
    // The channels with a field: every one but the near clip.
    static constexpr int kFieldCount = 9;

    // Without a workspace nothing is previewed and the target takes the game's limits.
    explicit CameraPropertiesDialog(EditorWorkspace* workspace);
    ~CameraPropertiesDialog() override;

    // --- CameraPropertiesEditor ---
    void SetCallbacks(CameraPropertiesEditor::CloseCallback close,
                      CameraPropertiesEditor::GoneCallback gone) override;
    void SetCameras(const std::vector<CameraEditRecord>& records) override;
    std::vector<CameraEditRecord> GetCameras() const override;
    void ShowAndActivate() override;
    void EndDialog() override { DialogBase::EndDialog(); }

    // The channel's range: the game's limits of camera objects, the target's inside the playable
    // area of the workspace's map.
    CameraValueLimit GetChannelLimits(int channel) const;
    void ShowValues();
    // The view camera shows the fields' values (an empty field reads as 0).
    void ApplyPreview();
    // The view camera as it was when the records were handed in.
    void RestoreView();

    ValueField& Field(int channel) const { return *fields_[static_cast<std::size_t>(channel)]; }
    platform::toolkit::WidgetEdit& NameEdit() const { return *name_; }
    platform::toolkit::WidgetStatic& MixedNames() const { return *mixedNames_; }
    platform::toolkit::WidgetCheckBox& PreviewBox() const { return *preview_; }

  protected:
    int OnControlEvent(const platform::toolkit::WidgetEvent& event) override;
    int OnOk() override;
    int OnCancel() override;

  private:
    void OnValueChanged();
    bool PreviewOn() const;

    EditorWorkspace* workspace_;
    std::vector<CameraEditRecord> records_;
    std::array<std::unique_ptr<ValueField>, kFieldCount> fields_;
    platform::toolkit::WidgetStatic* mixedNames_ = nullptr;
    platform::toolkit::WidgetEdit* name_ = nullptr;
    platform::toolkit::WidgetCheckBox* preview_ = nullptr;
    bool viewSaved_ = false;
    CameraView savedView_;
    Vector3 savedTarget_;
};

// The maker the editor installs in CameraPropertiesDialogPort.
const CameraPropertiesDialogs& CameraPropertiesDialogMaker();

}  // namespace tessera
