#pragma once
// The simulation's own Real functions. They are built from + - * / on doubles (and bit tests),
// never from the C library's transcendental functions, so every build and machine gives the same
// bits; the results are within one unit in the last place of the exact value.

#include <cstdint>
#include <limits>

#include "base/real.h"

namespace tessera {

inline constexpr Real kRealPi = 3.14159265358979323846f;
inline constexpr Real kRealTwoPi = 6.28318530717958647692f;
inline constexpr Real kRealInverseTwoPi = 0.15915494309189533577f;

// 0 for zero and negative input.
Real RealSqrt(Real x);
Real RealSin(Real x);
Real RealCos(Real x);
// The angle of (x, y) in (-pi, pi]; 0 for (0, 0).
Real RealAtan2(Real y, Real x);
// Rounds toward zero (values beyond 2^23 are whole already).
Real RealIntegerPart(Real x);
Real RealAbs(Real x);
// True when a and b differ by strictly less than the tolerance: values exactly the tolerance apart
// are not nearly equal.
bool RealNearlyEqual(Real a, Real b, Real tolerance);

// The simulation's conversions of a Real to an integer. A cast of a float outside the integer's
// range is undefined (machines and builds give different results), so these saturate instead:
// the integer part (toward zero) when it fits, else the nearest end of the range. NaN lies beyond
// every range: it gives the lowest int32 (outside every grid and count) and the highest uint32
// (the worst cost).
constexpr std::int32_t RealToInt32(Real v) {
    constexpr Real kLimit = 2147483648.0f;  // 2^31
    if (!(v == v)) return std::numeric_limits<std::int32_t>::min();
    if (v >= kLimit) return std::numeric_limits<std::int32_t>::max();
    if (v <= -kLimit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
constexpr std::uint32_t RealToUInt32(Real v) {
    constexpr Real kLimit = 4294967296.0f;  // 2^32
    if (!(v == v) || v >= kLimit) return std::numeric_limits<std::uint32_t>::max();
    if (v <= 0) return 0;
    return static_cast<std::uint32_t>(v);
}
// Whole degrees turned into one of the four quarter facings 0, 90, 180, 270: the remainder
// modulo 360 (sign of the number), without its remainder modulo 90, plus 360 when negative.
std::int32_t QuarterFacingDegrees(std::int32_t degrees);

}  // namespace tessera
