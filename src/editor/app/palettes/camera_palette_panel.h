#pragma once
// The camera page: the list of the map's cameras, its selection and the layer's kept equal both
// ways; buttons that make a camera from the view, move the view to the selected camera and set the
// selected camera from the view (each change one undo step; a view aimed off the map is refused),
// and buttons that step the selection to the previous or next camera of the map, move the
// selected camera up or down the list, and sort the list by name; the list's context menu moves
// the view to, edits, duplicates, deletes or sorts the first selected camera. It chooses no tool: clicks in
// the view select and drag the cameras. Cameras not yet placed (pasted, floating) have no row, so
// list rows and camera indexes differ and every list operation goes through the row table.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/app/palettes/palette_panel.h"

namespace tessera {

namespace platform::toolkit {
class WidgetButton;
class WidgetListBox;
class WidgetStatic;
}  // namespace platform::toolkit

class CameraLayerEditing;
class CompoundUndoAction;

class CameraPalettePanel final : public PalettePanel {
  public:
    enum Button { kPrevious, kNext, kMoveUp, kMoveDown, kSort, kButtonCount };
    enum ViewButton { kNewFromView, kMoveViewTo, kSetFromView, kViewButtonCount };
    // What the list's context menu carries; each acts on the first selected camera.
    enum MenuCommand { kMenuMoveView, kMenuProperties, kMenuDuplicate, kMenuDelete, kMenuSort, kMenuCount };
    // The menu entry's command id as the palette's window reports it.
    static std::int32_t MenuCommandId(MenuCommand command);

    CameraPalettePanel(platform::toolkit::WidgetWindow& parent, int originX, int originY);
    ~CameraPalettePanel() override;

    void Resize(int width, int height) override;
    void SetActive(bool active) override;
    void OnWorkspaceChanged(EditorWorkspace* previous) override;
    // Once a frame: the list follows the layer when its cameras or their selection changed.
    void Poll() override;
    int OnMenuCommand(std::int32_t command) override;

    void RefillList();
    void SyncSelectionFromLayer();
    void PushSelectionToLayer();
    // -1 when absent or out of range.
    std::int32_t RowOfCamera(std::int32_t camera) const;
    std::int32_t CameraOfRow(std::int32_t row) const;
    // The camera of the first selected row, or -1.
    std::int32_t GetFirstSelectedCamera() const;

    platform::toolkit::WidgetButton& ButtonAt(Button button) const { return *buttons_[button]; }
    platform::toolkit::WidgetButton& ViewButtonAt(ViewButton button) const { return *viewButtons_[button]; }
    // What the three view buttons do; false (nothing changed) when refused or without a camera.
    bool NewCameraFromView(CompoundUndoAction* undo);
    bool MoveViewToCamera(std::int32_t camera);
    bool SetCameraFromView(std::int32_t camera, CompoundUndoAction* undo);
    // A copy of the camera under a name no other camera has, selected alone; -1 when none is made.
    std::int32_t DuplicateCamera(std::int32_t camera, CompoundUndoAction* undo);
    platform::toolkit::WidgetListBox& List() const { return *list_; }
    platform::toolkit::WidgetStatic& Caption() const { return *caption_; }

  private:
    void Press(Button button);
    void PressView(ViewButton button);
    void RunMenuCommand(MenuCommand command);
    // One undo step for what the operation records; an empty one is dropped by the list.
    template <typename Operation>
    void WithUndo(Operation&& operation);
    // Two and three act on exactly one selected camera.
    void UpdateButtons();
    // The view's target on the map, else a message and false.
    bool ViewTargetOnMap() const;
    CameraLayerEditing* Editor() const;
    // What the list shows of the layer: every listed camera's name and selection.
    std::string LayerSignature() const;

    std::array<platform::toolkit::WidgetButton*, kButtonCount> buttons_{};
    std::array<platform::toolkit::WidgetButton*, kViewButtonCount> viewButtons_{};
    platform::toolkit::WidgetStatic* caption_ = nullptr;
    platform::toolkit::WidgetListBox* list_ = nullptr;
    std::vector<std::int32_t> rows_;
    // Set while the panel writes the list's selection into the layer.
    bool syncing_ = false;
    std::string shown_;
};

}  // namespace tessera
