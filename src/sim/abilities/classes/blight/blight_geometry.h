#pragma once
// Where blight goes: points snap to the blight lattice of 128 world units and radii to multiples
// of it, and a disc of D cells around a lattice point covers a fixed set of rows (the four cells
// touching the point below 2 cells, a 2-4-6-6-4-2 pattern at 2, two rows per step of a circle
// from 3 on). One blight cell is the 128 by 128 square between four lattice points; a cell is
// named by the lattice point at its lower corner.

#include <cstdint>
#include <vector>

#include "base/real.h"

namespace tessera {

inline constexpr Real kBlightCell = 128.0f;
inline constexpr Real kBlightHalfCell = 64.0f;

// The lattice point at or below v + 64: how a single spot of blight snaps ((10, -10) to (0, 0)).
Real SnapBlightSpot(Real v);
// The nearest lattice point, half-way values away from 0 ((-70, 70) to (-128, 128)).
Real SnapBlightCoordinate(Real v);
// (r + 64) less its remainder by 128: 190 gives 128, 192 gives 256.
Real SnapBlightRadius(Real r);

// One row of a disc's cells, in cells from the centre's cell.
struct BlightRowSpan {
    std::int32_t row = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastColumn = 0;
    std::int32_t Cells() const { return lastColumn - firstColumn + 1; }
    bool operator==(const BlightRowSpan&) const = default;
};

// The rows of a disc of the radius in cells (radius / 128), from the lowest row up.
std::vector<BlightRowSpan> BlightDiscRows(std::int32_t cells);

}  // namespace tessera
