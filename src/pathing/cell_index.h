#pragma once
// The one conversion of a grid coordinate (a Real) into a cell index, through the simulation's
// saturating conversion (base/real_math.h): areas with huge or unset sizes reach it, values beyond
// the range go to the nearest int32, NaN to INT32_MIN (outside every grid), and a range whose
// bounds include NaN is empty.

#include <cstdint>
#include <limits>

#include "base/real.h"
#include "base/real_math.h"

namespace tessera {

// The integer part (toward zero).
constexpr std::int32_t CellTowardZero(Real v) {
    return RealToInt32(v);
}

// Rounded down.
constexpr std::int32_t CellFloor(Real v) {
    const std::int32_t t = CellTowardZero(v);
    return t != std::numeric_limits<std::int32_t>::min() && static_cast<Real>(t) > v ? t - 1 : t;
}

// The cell after c, the end of a range that ends with c (saturated).
constexpr std::int32_t CellAfter(std::int32_t c) {
    return c == std::numeric_limits<std::int32_t>::max() ? c : c + 1;
}

// The middle of two cells, rounded toward zero (no overflow for far cells).
constexpr std::int32_t CellMiddle(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>((std::int64_t{a} + std::int64_t{b}) / 2);
}

// Cells [first, end): from the cell of low up to and including the cell of high.
struct CellSpan {
    std::int32_t first = 0;
    std::int32_t end = 0;
    friend bool operator==(const CellSpan&, const CellSpan&) = default;
};

constexpr CellSpan CellRange(Real low, Real high) {
    if (!(low == low) || !(high == high)) return {};
    return {CellTowardZero(low), CellAfter(CellTowardZero(high))};
}

}  // namespace tessera
