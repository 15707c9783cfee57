#pragma once
// The camera page: buttons that step the selection to the previous or next camera of the map,
// move the selected camera up or down the list, and sort the list by name. It chooses no tool:
// clicks in the view select and drag the cameras.

#include <array>
#include <cstdint>

#include "editor/app/palettes/palette_panel.h"

namespace tessera {

namespace platform::toolkit {
class WidgetButton;
}

class CameraLayerEditing;

class CameraPalettePanel final : public PalettePanel {
  public:
    enum Button { kPrevious, kNext, kMoveUp, kMoveDown, kSort, kButtonCount };

    CameraPalettePanel(platform::toolkit::WidgetWindow& parent, int originX, int originY);
    ~CameraPalettePanel() override;

    void Resize(int width, int height) override;
    void SetActive(bool active) override;

    platform::toolkit::WidgetButton& ButtonAt(Button button) const { return *buttons_[button]; }

  private:
    void Press(Button button) const;
    CameraLayerEditing* Editor() const;

    std::array<platform::toolkit::WidgetButton*, kButtonCount> buttons_{};
};

}  // namespace tessera
