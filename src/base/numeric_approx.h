#pragma once
// Free numeric routines: integer square root, table-driven base-2 logarithm and power of two,
// caller-tuned polynomial logarithm and arc tangent, batch reciprocal and square roots, quadratic
// roots, a ray/sphere test and Catmull-Rom sampling. The tables are built at compile time from
// + - * / alone, so every build and machine gives the same bits (the random streams rely on it).

#include <cstddef>
#include <cstdint>

namespace tessera {

// floor(sqrt(a)) by Newton's method from a range-dependent start.
uint32_t IntegerSqrt(uint32_t a);

// log2(x): -infinity for x <= 0 and NaN, +infinity for +infinity. Exact at powers of two; within
// about 1e-13 of the true value elsewhere.
double Log2Table(double x);
// 2^x: 0 below the double range, +infinity above it, NaN for NaN. Exact for whole x; within a few
// units in the last place elsewhere.
double Pow2Table(double x);

// With x = m * 2^e (m in [1, 2)): b m^3 + c m^2 + d m + e' + e, e' the caller's constant `e`;
// 0 for x <= 0 (and NaN). LogCubicScaled is the same times f.
double Log2Cubic(double x, double b, double c, double d, double e);
double LogCubicScaled(double x, double b, double c, double d, double e, double f);

// Polynomial arc tangent of a (within 5e-5 on [-1, 1]); beyond |a| > 1 the result is h - p(1/|a|)
// with the sign of a, so callers pass h = pi/2.
float ArcTanPoly(float a, float h);

// In place over n doubles. Whole groups of three are refined from a bit-level start guess by
// four Newton steps (within a few units in the last place); the last n mod 3 elements are computed
// exactly. The square-root forms expect elements >= 0.
void ReciprocalArray(double* values, std::size_t n);
void SqrtArray(double* values, std::size_t n);
void InverseSqrtArray(double* values, std::size_t n);

// True when a x^2 + b x + c has two distinct real roots, stored smaller first. A discriminant of
// exactly 0, a negative one, and a = 0 (no quadratic: at most one root) give false and leave the
// outputs untouched.
bool SolveQuadratic(double a, double b, double c, double* low, double* high);
bool SolveQuadratic(float a, float b, float c, float* low, float* high);

// o: the ray's start relative to the sphere's centre; d: its unit direction; radiusSquared: r^2.
// True when the start is inside, or the ray ahead passes closer than r to the centre.
bool RayHitsSphere(double ox, double oy, double oz, double dx, double dy, double dz, double radiusSquared);

// Uniform Catmull-Rom sample of a table at x clamped to [0, 1]: x = 0 gives table[1], x = 1 gives
// table[n - 2]. Tables shorter than 4 have no whole segment: they give table[min(1, n - 1)]
// (0 for an empty table), never reading past the end.
double CatmullRomSample(const double* table, std::size_t n, double x);
float CatmullRomSample(const float* table, std::size_t n, float x);

}  // namespace tessera
