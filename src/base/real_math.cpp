#include "base/real_math.h"

#include <bit>
#include <cstdint>

namespace tessera {

namespace {

constexpr double kPiOver2High = 1.5707963267341256;    // the high bits of pi/2
constexpr double kPiOver2Low = 6.077100506506192e-11;  // pi/2 - kPiOver2High
constexpr double kPi = 3.14159265358979323846;
constexpr double kPiOver4 = 0.78539816339744830962;
constexpr double kTanPiOver8 = 0.41421356237309504880;
// Beyond this the reduction loses every bit of the angle; such inputs give sin 0, cos 1.
constexpr double kLargestReducible = 1.0e9;

// Nearest whole number of a double of magnitude below 2^62, halves away from zero.
double RoundNearest(double t) {
    const double h = t >= 0 ? t + 0.5 : t - 0.5;
    return static_cast<double>(static_cast<std::int64_t>(h));
}

// Series on [-pi/4, pi/4]; the terms left out are below 1e-17.
double SinSeries(double r) {
    const double r2 = r * r;
    double term = r;
    double sum = r;
    for (int n = 1; n <= 9; ++n) {
        term = -term * r2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum = sum + term;
    }
    return sum;
}

double CosSeries(double r) {
    const double r2 = r * r;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 9; ++n) {
        term = -term * r2 / static_cast<double>((2 * n - 1) * (2 * n));
        sum = sum + term;
    }
    return sum;
}

// sin (quadrantOffset 0) or cos (1) of x.
double SinCos(double x, int quadrantOffset) {
    if (!(x == x)) return x;  // NaN stays NaN
    if (x > kLargestReducible || x < -kLargestReducible) return quadrantOffset == 0 ? 0.0 : 1.0;
    const double k = RoundNearest(x * (2.0 / kPi));
    const double r = (x - k * kPiOver2High) - k * kPiOver2Low;
    const std::int64_t quadrant = (static_cast<std::int64_t>(k) + quadrantOffset) & 3;
    switch (quadrant) {
        case 0:
            return SinSeries(r);
        case 1:
            return CosSeries(r);
        case 2:
            return -SinSeries(r);
        default:
            return -CosSeries(r);
    }
}

// atan of z in [0, 1].
double AtanUnit(double z) {
    double offset = 0;
    if (z > kTanPiOver8) {
        // atan z = pi/4 + atan((z - 1) / (z + 1)); the new argument is at most tan(pi/8).
        offset = kPiOver4;
        z = (z - 1.0) / (z + 1.0);
    }
    const double z2 = z * z;
    double power = z;
    double sum = z;
    for (int n = 1; n <= 24; ++n) {
        power = -power * z2;
        sum = sum + power / static_cast<double>(2 * n + 1);
    }
    return offset + sum;
}

}  // namespace

Real RealSqrt(Real x) {
    if (!(x > 0)) return 0;
    if (x == std::bit_cast<Real>(0x7F800000u)) return x;  // infinity
    const double v = x;
    // Start from half the exponent, then Newton steps; each doubles the correct bits.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    double g = std::bit_cast<double>((bits >> 1) + (std::uint64_t{1023} << 51));
    for (int i = 0; i < 6; ++i) g = 0.5 * (g + v / g);
    return static_cast<Real>(g);
}

Real RealSin(Real x) {
    return static_cast<Real>(SinCos(x, 0));
}

Real RealCos(Real x) {
    return static_cast<Real>(SinCos(x, 1));
}

Real RealAtan2(Real y, Real x) {
    if (!(x == x) || !(y == y)) return x + y;
    if (x == 0 && y == 0) return 0;
    const double ax = x < 0 ? -static_cast<double>(x) : x;
    const double ay = y < 0 ? -static_cast<double>(y) : y;
    double angle = ay <= ax ? AtanUnit(ay / ax) : kPi / 2 - AtanUnit(ax / ay);
    if (x < 0) angle = kPi - angle;
    if (y < 0) angle = -angle;
    return static_cast<Real>(angle);
}

Real RealIntegerPart(Real x) {
    if (!(x < 8388608.0f && x > -8388608.0f)) return x;
    return static_cast<Real>(static_cast<std::int32_t>(x));
}

Real RealAbs(Real x) {
    return x < 0 ? -x : x;
}

bool RealNearlyEqual(const Real a, const Real b, const Real tolerance) {
    return RealAbs(a - b) < tolerance;
}

std::int32_t QuarterFacingDegrees(const std::int32_t degrees) {
    std::int32_t r = degrees % 360;
    if (r == 0) return 0;
    r -= r % 90;
    if (r < 0) r += 360;
    return r;
}

}  // namespace tessera
