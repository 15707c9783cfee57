#include "ui/frontend/options/display_mode_source.h"

#include "gfx/device_facade.h"
#include "platform/app/window_geometry.h"
#include "platform/app/window_system.h"

namespace tessera {
namespace {

class DeviceModes final : public DisplayModeSource {
  public:
    std::vector<DisplayMode> Modes() override {
        const std::vector<DisplayMode>* const modes = EnumerateDisplayModes(GetDeviceKind());
        return modes != nullptr ? *modes : std::vector<DisplayMode>{};
    }
    int CurrentIndex() override { return GetDisplayModeIndex(); }
    bool SetMode(const int index) override { return SetDisplayMode(index); }
    bool WindowMode(DisplayMode& mode) override {
        const platform::app::WindowHandle window = GetDeviceWindow();
        platform::app::WindowRect rect;
        if (window == nullptr || !platform::app::GetWindowSystem().GetClientRect(window, &rect) ||
            rect.Width() <= 0 || rect.Height() <= 0)
            return false;
        mode.width = rect.Width();
        mode.height = rect.Height();
        return true;
    }
};

DisplayModeSource* gInstalled = nullptr;

}  // namespace

DisplayModeSource& GetDisplayModeSource() {
    static DeviceModes device;
    return gInstalled != nullptr ? *gInstalled : device;
}

void SetDisplayModeSource(DisplayModeSource* const source) {
    gInstalled = source;
}

}  // namespace tessera
