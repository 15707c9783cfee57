#include "editor/document/footprint_turn.h"

#include <cmath>

namespace tessera {

TurnedFootprint TurnFootprint(const std::int32_t width, const std::int32_t height,
                              const float facingDegrees) {
    float facing = std::fmod(facingDegrees, 360.0f);
    if (facing < 0.0f) facing += 360.0f;
    // A facing that is no number turns nothing.
    if (!(facing >= 0.0f)) facing = 0.0f;
    const auto quarter = static_cast<std::int32_t>(facing / 90.0f + 0.5f) % 4;
    // The pictures are drawn facing along the first quarter: the even quarters lie across it.
    if (quarter % 2 == 0) return {quarter, height, width};
    return {quarter, width, height};
}

std::int32_t TurnedFootprintPixel(const TurnedFootprint& turned, const std::int32_t i, const std::int32_t j) {
    const std::int32_t w = turned.width;
    const std::int32_t h = turned.height;
    switch (turned.quarter) {
        case 0:
            return (w - i) * h - j - 1;
        case 1:
            return w * (j + 1) - i - 1;
        case 2:
            return j + i * h;
        default:
            return i + w * (h - j - 1);
    }
}

}  // namespace tessera
