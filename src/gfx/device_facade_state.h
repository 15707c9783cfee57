#pragma once
// The facade's own state, shared by its files (the facade and the display modes).

#include <memory>
#include <thread>
#include <vector>

#include "gfx/device_facade.h"

namespace tessera {

struct DeviceFacadeState {
    std::unique_ptr<RenderDevice> device;
    // The device kind, which is also the kind the mode list was filled for (kDeviceNone: none).
    int kind = kDeviceNone;
    // Index into `modes`; -1: a window on the desktop.
    int currentMode = -1;
    std::vector<DisplayMode> modes;
    platform::app::WindowProcedure procedure = nullptr;
    int keptWord = 0;
    // 0 not decided yet, 1 windowed (never clips), 2 full screen.
    int clipState = 0;
    int vertexArrayNesting = 0;
    int batchNesting = 0;
    // The device lives on the thread that made it.
    std::thread::id owner;
    // Raised with every device made, so holders of device textures know theirs are gone.
    std::uint32_t generation = 0;
};

DeviceFacadeState& GetDeviceFacadeState();

}  // namespace tessera
