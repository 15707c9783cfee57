/*
 * Answers the options screen's questions about display modes by passing them to the render device
 * and, for the size of a window, to the window system.
 */
#include "ui/frontend/options/display_mode_source.h"

#include "gfx/device_facade.h"
#include "platform/app/window_geometry.h"
#include "platform/app/window_system.h"

namespace tessera {

// The list is copied for the caller; a device without one gives an empty vector.
std::vector<DisplayMode> DisplayModeSource::Modes() {
    const std::vector<DisplayMode>* const modes = EnumerateDisplayModes(GetDeviceKind());
    return modes != nullptr ? *modes : std::vector<DisplayMode>{};
}

int DisplayModeSource::CurrentIndex() {
    return GetDisplayModeIndex();
}

bool DisplayModeSource::SetMode(const int index) {
    return SetDisplayMode(index);
}

bool DisplayModeSource::WindowMode(DisplayMode& mode) {
    // Only width and height are written, and only when both are positive. The caller fills in bits
    // and adapter beforehand.
    const platform::app::WindowHandle window = GetDeviceWindow();
    platform::app::WindowRect rect;
    if (window == nullptr || !platform::app::GetWindowSystem().GetClientRect(window, &rect) ||
        rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    mode.width = rect.Width();
    mode.height = rect.Height();
    return true;
}

}  // namespace tessera
