/*
 * Maps a format code to bytes per element in one switch: 4 for 32-bit colours, 2 for 16-bit
 * colours, depth and indices.
 */
#include "platform/d3d8/d3d8_api.h"

namespace tessera::platform::d3d8 {

int FormatBytes(const std::uint32_t format) {
    switch (format) {
        case kFormatA8R8G8B8:
        case kFormatX8R8G8B8:
            return 4;
        case kFormatR5G6B5:
        case kFormatX1R5G5B5:
        case kFormatA1R5G5B5:
        case kFormatA4R4G4B4:
        case kFormatD16:
        case kFormatIndex16:
            return 2;
        default:
            return 0;
    }
}

}  // namespace tessera::platform::d3d8
