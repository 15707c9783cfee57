#pragma once
// A pathing footprint turned to a placed object's facing: footprints turn only by quarter turns,
// the nearest one to the facing, and the picture's pixels are read in the turned order.

#include <cstdint>

namespace tessera {

struct TurnedFootprint {
    // 0 to 3; an even quarter swaps the picture's sides.
    std::int32_t quarter = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The footprint picture of width by height pixels at a facing in degrees (any value).
TurnedFootprint TurnFootprint(std::int32_t width, std::int32_t height, float facingDegrees);

// The picture's pixel index (row by row) that the turned footprint's cell (i, j) shows, with
// 0 <= i < turned width and 0 <= j < turned height.
std::int32_t TurnedFootprintPixel(const TurnedFootprint& turned, std::int32_t i, std::int32_t j);

}  // namespace tessera
