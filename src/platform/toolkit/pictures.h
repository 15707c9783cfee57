#pragma once
// Controls that only show something: a framed panel (a frame or a background) and a picture
// control (an image, or one colour).

#include <cstdint>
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

class WidgetPicture final : public Control {
  public:
    void SetImage(std::shared_ptr<const ToolkitImage> image) { image_ = std::move(image); }
    const std::shared_ptr<const ToolkitImage>& Image() const { return image_; }
    // 0xAARRGGBB, shown when there is no image.
    void SetColor(std::uint32_t argb) { color_ = argb; }
    std::uint32_t Color() const { return color_; }

  private:
    friend class WidgetWindow;
    WidgetPicture(WidgetWindow& window, int id, std::uint32_t style)
        : Control(window, ControlKind::kPicture, id, style) {}
    std::shared_ptr<const ToolkitImage> image_;
    std::uint32_t color_ = 0xFF000000u;
};

}  // namespace tessera::platform::toolkit
