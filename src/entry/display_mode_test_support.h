#pragma once
// A display mode of the device list for the mode choice tests; its list index is left 0.

#include <cstdint>

#include "entry/device_choice.h"

namespace tessera::testing {

inline DisplayMode Mode(std::int32_t width, std::int32_t height, std::int32_t bits, std::int32_t refresh,
                        std::int32_t adapter = 0) {
    return DisplayMode{.adapter = adapter,
                       .modeIndex = 0,
                       .width = width,
                       .height = height,
                       .bitsPerPixel = bits,
                       .refreshHz = refresh};
}

}  // namespace tessera::testing
