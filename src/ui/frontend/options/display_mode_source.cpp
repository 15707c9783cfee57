#include "ui/frontend/options/display_mode_source.h"

#include "gfx/device_facade.h"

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
