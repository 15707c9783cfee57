#include "sim/abilities/classes/blight/blight_geometry.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {

// The largest h with h * h at most n (n from 0): whole numbers keep every machine's disc alike.
std::int32_t WholeRoot(const std::int32_t n) {
    std::int32_t h = 0;
    while ((h + 1) * (h + 1) <= n) ++h;
    return h;
}

}  // namespace

Real SnapBlightSpot(const Real v) {
    const Real moved = v + kBlightHalfCell;
    return moved - std::fmod(moved, kBlightCell);
}

Real SnapBlightCoordinate(const Real v) {
    const Real moved = v >= 0.0f ? v + kBlightHalfCell : v - kBlightHalfCell;
    return moved - std::fmod(moved, kBlightCell);
}

Real SnapBlightRadius(const Real r) {
    const Real moved = r + kBlightHalfCell;
    return moved - std::fmod(moved, kBlightCell);
}

std::vector<BlightRowSpan> BlightDiscRows(const std::int32_t cells) {
    if (cells < 2) return {{-1, -1, 0}, {0, -1, 0}};
    if (cells == 2) return {{-3, -1, 0}, {-2, -2, 1}, {-1, -3, 2}, {0, -3, 2}, {1, -2, 1}, {2, -1, 0}};
    // Two rows for each step of the circle, each as wide as the circle at that height.
    std::vector<BlightRowSpan> rows;
    for (std::int32_t k = 0; k <= 2 * cells; ++k) {
        const std::int32_t dy = k - cells;
        const std::int32_t half = WholeRoot(cells * cells - dy * dy);
        for (const std::int32_t row : {dy - 1, dy}) {
            if (!rows.empty() && rows.back().row == row) {
                BlightRowSpan& last = rows.back();
                last.firstColumn = std::min(last.firstColumn, -half - 1);
                last.lastColumn = std::max(last.lastColumn, half);
            } else {
                rows.push_back({row, -half - 1, half});
            }
        }
    }
    return rows;
}

}  // namespace tessera
