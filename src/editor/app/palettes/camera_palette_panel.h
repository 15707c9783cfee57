#pragma once
// The camera page: the list of the map's cameras, its selection and the layer's kept equal both
// ways, and buttons that step the selection to the previous or next camera of the map, move the
// selected camera up or down the list, and sort the list by name. It chooses no tool: clicks in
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
}  // namespace platform::toolkit

class CameraLayerEditing;

class CameraPalettePanel final : public PalettePanel {
  public:
    enum Button { kPrevious, kNext, kMoveUp, kMoveDown, kSort, kButtonCount };

    CameraPalettePanel(platform::toolkit::WidgetWindow& parent, int originX, int originY);
    ~CameraPalettePanel() override;

    void Resize(int width, int height) override;
    void SetActive(bool active) override;
    void OnWorkspaceChanged(EditorWorkspace* previous) override;
    // Once a frame: the list follows the layer when its cameras or their selection changed.
    void Poll() override;

    void RefillList();
    void SyncSelectionFromLayer();
    void PushSelectionToLayer();
    // -1 when absent or out of range.
    std::int32_t RowOfCamera(std::int32_t camera) const;
    std::int32_t CameraOfRow(std::int32_t row) const;
    // The camera of the first selected row, or -1.
    std::int32_t GetFirstSelectedCamera() const;

    platform::toolkit::WidgetButton& ButtonAt(Button button) const { return *buttons_[button]; }
    platform::toolkit::WidgetListBox& List() const { return *list_; }

  private:
    void Press(Button button);
    CameraLayerEditing* Editor() const;
    // What the list shows of the layer: every listed camera's name and selection.
    std::string LayerSignature() const;

    std::array<platform::toolkit::WidgetButton*, kButtonCount> buttons_{};
    platform::toolkit::WidgetListBox* list_ = nullptr;
    std::vector<std::int32_t> rows_;
    // Set while the panel writes the list's selection into the layer.
    bool syncing_ = false;
    std::string shown_;
};

}  // namespace tessera
