#pragma once
// Controls that only show something: a framed panel (a frame or a background) and a picture
// control (an image, or one colour).

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/toolkit/control.h"

namespace tessera::platform::toolkit {

// The colour behind every window's controls in the drawing, for pictures laid over it.
inline constexpr std::uint32_t kWindowBackgroundArgb = 0xFF0F0F0Fu;

// Style bit 0x40000: a filled background instead of a frame.
inline constexpr std::uint32_t kPanelStyleBackground = 0x40000;

class WidgetPanel final : public Control {
  public:
    bool IsBackground() const { return (Style() & kPanelStyleBackground) != 0; }

  private:
    friend class WidgetWindow;
    WidgetPanel(WidgetWindow& window, int id, std::uint32_t style)
        : Control(window, ControlKind::kPanel, id, style) {}
};

// Where a picture that its owner draws into lies, in window pixels from the top-left, and the
// window's size (for the device's viewport fractions).
struct ScenePictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int windowWidth = 0;
    int windowHeight = 0;
};
// Draws with the render device in the picture's turn among the window's drawing: the colour is
// filled first, the rectangle's depth is cleared, and the drawing state is given back after.
using SceneDrawing = std::function<void(const ScenePictureArea& area)>;

class WidgetPicture final : public Control {
  public:
    void SetImage(std::shared_ptr<const ToolkitImage> image) { image_ = std::move(image); }
    const std::shared_ptr<const ToolkitImage>& Image() const { return image_; }
    // 0xAARRGGBB, shown when there is no image.
    void SetColor(std::uint32_t argb) { color_ = argb; }
    std::uint32_t Color() const { return color_; }
    // A scene drawn over the colour (a model); empty: none.
    void SetSceneDrawing(SceneDrawing drawing) { scene_ = std::move(drawing); }
    const SceneDrawing& GetSceneDrawing() const { return scene_; }

  private:
    friend class WidgetWindow;
    WidgetPicture(WidgetWindow& window, int id, std::uint32_t style)
        : Control(window, ControlKind::kPicture, id, style) {}
    std::shared_ptr<const ToolkitImage> image_;
    std::uint32_t color_ = 0xFF000000u;
    SceneDrawing scene_;
};

}  // namespace tessera::platform::toolkit
