#pragma once
// The simulation's own Real functions. They are built from + - * / on doubles (and bit tests),
// never from the C library's transcendental functions, so every build and machine gives the same
// bits; the results are within one unit in the last place of the exact value.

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

}  // namespace tessera
