#pragma once
// Display modes as a device lists them.

#include <cstdint>

namespace tessera {

enum DeviceKind : int {
    kDeviceOpenGl = 0,
    kDeviceDirect3D8 = 1,
};

// One entry of a device's display-mode list.
struct DisplayMode {
    std::int32_t adapter = 0;
    // Index of the mode in the platform's own enumeration.
    std::int32_t modeIndex = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // 32, 16 or 15.
    std::int32_t bitsPerPixel = 0;
    // Hertz; 0 when the platform gives none.
    std::int32_t refreshHz = 0;

    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

}  // namespace tessera
