#pragma once
// The toolkit's picture controls and picture buttons as the image slots of the editor's image
// operations (gfx/widget_images.h): ImageSlot makes the handle those operations take, and
// ToolkitImageSlots answers them for it, so every editor picture is loaded, fitted and marked in
// one place.

#include <cstdint>
#include <memory>

#include "gfx/widget_images.h"
#include "platform/toolkit/control.h"

namespace tessera {

// The handle of a control's image slot. Only picture controls and picture buttons have one; the
// operations treat any other control as a slot of no size.
inline WidgetHandle ImageSlot(platform::toolkit::Control& control) {
    return static_cast<platform::toolkit::Control*>(&control);
}

// Holds nothing; one serves every caller.
class ToolkitImageSlots final : public WidgetImageToolkit {
  public:
    // The control's size; false for a control without an image slot or of no size.
    bool ImageSize(WidgetHandle widget, int& width, int& height) override;
    void SetImage(WidgetHandle widget, int width, int height, const std::uint32_t* pixels) override;
    void ResetImage(WidgetHandle widget) override;
    // A pressed picture button, a checked control.
    bool State(WidgetHandle widget) override;
    // The drawing's window background (platform::toolkit::kWindowBackgroundArgb).
    std::uint32_t BackgroundColour() override;
};
ToolkitImageSlots& GetToolkitImageSlots();

// width x height pixels 0xAARRGGBB, top row first, as a toolkit image; null for no pixels.
std::shared_ptr<const platform::toolkit::ToolkitImage> ArgbWidgetImage(int width, int height,
                                                                       const std::uint32_t* argb);

}  // namespace tessera
