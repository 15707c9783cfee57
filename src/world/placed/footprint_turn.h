#pragma once
// Where a cell of a footprint image laid in a quarter turn comes from. Footprint images run rows
// from the top; laid cells count rows from the bottom, and each quarter turn rotates the image a
// quarter counter-clockwise.

#include <cstddef>
#include <cstdint>

namespace tessera {

// The index into a width x height image (top row first) of laid cell (dx, dy), counted from the
// lowest corner of the laid footprint, in quarter 0 to 3.
inline std::size_t FootprintImageIndex(const std::int32_t dx, const std::int32_t dy, const int quarter,
                                       const std::int32_t width, const std::int32_t height) {
    std::int32_t i = dx;
    std::int32_t j = dy;
    switch (quarter) {
        case 1:
            i = dy;
            j = height - 1 - dx;
            break;
        case 2:
            i = width - 1 - dx;
            j = height - 1 - dy;
            break;
        case 3:
            i = width - 1 - dy;
            j = dx;
            break;
        default:
            break;
    }
    return static_cast<std::size_t>((height - 1 - j) * width + i);
}

}  // namespace tessera
