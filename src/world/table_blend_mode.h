#pragma once
// The data tables' blend mode column (0 to 4) as the device's blend mode; any other value is
// opaque. Water and the environment effects read the same column.

#include <cstdint>

namespace tessera {

inline int DeviceBlendModeOfTableField(const std::int32_t field) {
    switch (field) {
        case 0:
            return 2;
        case 1:
            return 3;
        case 2:
            return 4;
        case 3:
            return 5;
        case 4:
            return 1;
        default:
            return 0;
    }
}

}  // namespace tessera
