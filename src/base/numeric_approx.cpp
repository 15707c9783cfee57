/*
 * Approximates logarithms, powers, roots, reciprocals and arc tangent, and adds small geometry and
 * curve helpers. The logarithm and power functions split a double into exponent and fraction, so
 * that a table or short polynomial covers one narrow interval and the exponent is added or applied
 * at the end. The tables are constexpr and built with the file's own series. The array functions
 * start from a guess made by integer arithmetic on the high word and refine it by Newton steps. No
 * function keeps state between calls.
 */
#include "base/numeric_approx.h"

#include <bit>
#include <cmath>
#include <limits>

namespace tessera {

namespace {

constexpr double kLn2 = 0.69314718055994530942;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int kTableBits = 6;
constexpr int kTableSize = 1 << kTableBits;
constexpr uint64_t kFractionMask = (uint64_t{1} << 52) - 1;

// Natural logarithm for the tables, from + - * / only: 2 atanh(s), s = (v - 1) / (v + 1),
// |s| <= 1/3 for v in [1/2, 2], so 40 terms are far more than enough.
constexpr double ConstLn(const double v) {
    const double s = (v - 1.0) / (v + 1.0);
    const double s2 = s * s;
    double power = s;
    double sum = 0;
    for (int k = 0; k < 40; ++k) {
        sum += power / static_cast<double>(2 * k + 1);
        power *= s2;
    }
    return 2.0 * sum;
}

// e^z for 0 <= z < 1 by its series.
constexpr double ConstExp(const double z) {
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k < 40; ++k) {
        term = term * z / static_cast<double>(k);
        sum += term;
    }
    return sum;
}

struct LogTables {
    double reciprocal[kTableSize];  // R: 1 / (start of cell i)
    // Taking the logarithm of the rounded R[i] keeps log2(m) = L[i] + log2(m * R[i]) true for the
    // value actually multiplied, so the rounding of R adds no error of its own.
    double log2Cell[kTableSize];    // L: -log2(R[i]), of the stored R[i]
};

constexpr LogTables MakeLogTables() {
    LogTables t{};
    for (int i = 0; i < kTableSize; ++i) {
        // Cell 16 starts at 1.25 and stores 64 / 80 = 0.8. All entries lie in (1/2, 1], inside the
        // range ConstLn is meant for.
        t.reciprocal[i] = static_cast<double>(kTableSize) / static_cast<double>(kTableSize + i);
        t.log2Cell[i] = -ConstLn(t.reciprocal[i]) / kLn2;
    }
    return t;
}

constexpr LogTables kLogTables = MakeLogTables();

// The series of log2(1 + r): (-1)^(k+1) r^k / (k ln 2), k = 1..6.
struct Log2Series {
    double c[6];
};
constexpr Log2Series MakeLog2Series() {
    Log2Series s{};
    // There is no constant term, so c[0] belongs to r^1 and Log2Table multiplies the whole sum by
    // r once more.
    for (int k = 1; k <= 6; ++k) s.c[k - 1] = (k % 2 == 1 ? 1.0 : -1.0) / (k * kLn2);
    return s;
}
constexpr Log2Series kLog2Series = MakeLog2Series();

struct Pow2Tables {
    double cell[kTableSize];  // P: 2^(j / 64)
    double series[6];         // (ln 2)^k / k!, k = 0..5
};
constexpr Pow2Tables MakePow2Tables() {
    Pow2Tables t{};
    for (int j = 0; j < kTableSize; ++j) t.cell[j] = ConstExp(j * kLn2 / kTableSize);
    double term = 1.0;
    for (int k = 0; k < 6; ++k) {
        t.series[k] = term;
        term = term * kLn2 / static_cast<double>(k + 1);
    }
    return t;
}
constexpr Pow2Tables kPow2Tables = MakePow2Tables();

// x > 0 and finite as m * 2^exponent with m in [1, 2); subnormals are normalised first.
struct Mantissa {
    uint64_t fraction;  // the 52 fraction bits of m
    int exponent;
};
// The sign bit must be clear, because the shift by 52 would otherwise carry it into the exponent.
Mantissa SplitPositive(double x) {
    int bias = 1023;
    uint64_t bits = std::bit_cast<uint64_t>(x);
    if ((bits >> 52) == 0) {
        // Scaling by 2^64 makes a subnormal normal, and the larger bias takes the 64 off again:
        // 2^-1074 becomes 2^-1010 with exponent field 13, and 13 - 1087 = -1074.
        bits = std::bit_cast<uint64_t>(x * 18446744073709551616.0);  // 2^64
        bias += 64;
    }
    return {bits & kFractionMask, static_cast<int>(bits >> 52) - bias};
}

// Puts the fraction bits under the exponent field for 2^0, giving m in [1, 2).
double WithExponentZero(const uint64_t fraction) {
    return std::bit_cast<double>(fraction | (uint64_t{1023} << 52));
}

// Builds a double from a computed high word and the low word of a. The high word holds the sign,
// the exponent and the top 20 fraction bits, so it decides how good the guess is.
double HighWordGuess(const double a, const uint32_t highWord) {
    const uint64_t bits = std::bit_cast<uint64_t>(a);
    return std::bit_cast<double>((uint64_t{highWord} << 32) | (bits & 0xFFFFFFFFu));
}

uint32_t HighWord(const double a) {
    return static_cast<uint32_t>(std::bit_cast<uint64_t>(a) >> 32);
}

double InverseSqrtIterated(const double a) {
    // Shifting right halves the exponent and the subtraction negates it, as a^(-1/2) needs. The
    // mask drops the sign bit that the shift moved down.
    double y = HighWordGuess(a, 0x5FE732F7u - ((HighWord(a) >> 1) & 0x3FFFFFFFu));
    // Newton's step for 1 / sqrt(a) needs no division and roughly squares the relative error each
    // time.
    for (int step = 0; step < 4; ++step) y = y * (1.5 - 0.5 * a * y * y);
    return y;
}

// Returns false and leaves both outputs untouched when a is 0 or the discriminant is zero,
// negative or NaN, so a double root also counts as no pair.
template <typename T>
bool SolveQuadraticT(const T a, const T b, const T c, T* low, T* high) {
    // Without the square term there is no pair of roots (at most the one linear root).
    if (a == 0) return false;
    const T disc = b * b - T(4) * a * c;
    if (!(disc > 0)) return false;
    const T root = std::sqrt(disc);
    // Adding values of the same sign avoids cancellation when root is close to |b|, and q cannot
    // be 0 in c / q. For 1, -3, 2: root = 1, q = 2, and the roots are 2 / 1 = 2 and 2 / 2 = 1.
    const T q = b > 0 ? T(-0.5) * (b + root) : T(-0.5) * (b - root);
    const T first = q / a;
    const T second = c / q;
    *low = first < second ? first : second;
    *high = first < second ? second : first;
    return true;
}

// The curve runs from table[1] at x = 0 to table[n - 2] at x = 1; the outermost entries only shape
// the ends. With n = 6 and x = 0.5 there are 3 segments, u = 1.5, and the result lies halfway
// along the segment from table[2] to table[3].
template <typename T>
T CatmullRomSampleT(const T* table, const std::size_t n, T x) {
    if (n == 0) return 0;
    if (n < 4) return table[n > 1 ? 1 : 0];
    // Written as a negation so that NaN also becomes 0 and never reaches the index conversion.
    if (!(x > 0)) x = 0;
    if (x > 1) x = 1;
    const std::size_t segments = n - 3;
    const T u = x * static_cast<T>(segments);
    const std::size_t i = static_cast<std::size_t>(u);
    // The end of the last segment is its second point; reading its fourth would pass the table.
    if (i >= segments) return table[n - 2];
    const T f = u - static_cast<T>(i);
    const T p0 = table[i];
    const T p1 = table[i + 1];
    const T p2 = table[i + 2];
    const T p3 = table[i + 3];
    return p1 + f * (p2 - p0) / T(2) + f * f * (p0 - T(2.5) * p1 + T(2) * p2 - T(0.5) * p3) +
           f * f * f * (T(1.5) * p1 - T(0.5) * p0 - T(1.5) * p2 + T(0.5) * p3);
}

}  // namespace

// Newton's iteration in integers, giving the root rounded down. For a = 10, b goes 1, 5, 3 and
// stops there, as 10 / 3 = 3. The starting guess is at least 1 and b reaches 0 only on the final
// pass for a = 0, so the division is defined.
uint32_t IntegerSqrt(const uint32_t a) {
    int64_t b;
    if (a < 256) {
        b = a / 12 + 1;
    } else if (a < 65536) {
        b = a / 200 + 21;
    } else {
        b = a / 26743 + 444;
    }
    // Signed, because a low guess makes b - q negative. Zero means b and q differ by at most 1.
    int64_t d;
    do {
        const int64_t q = a / b;
        d = (b - q) / 2;
        b = (b + q) / 2;
    } while (d != 0);
    return static_cast<uint32_t>(b);
}

// Zero, negative and NaN inputs give minus infinity. For x = 10, the exponent is 3 and m = 1.25,
// so i = 16, r is about 0 and the result is 3 + 0.3219.
double Log2Table(const double x) {
    if (!(x > 0)) return -kInfinity;
    if (x == kInfinity) return x;
    const Mantissa split = SplitPositive(x);
    // The top 6 fraction bits pick the cell, which leaves r between 0 and about 1/64, where six
    // series terms suffice.
    const int i = static_cast<int>(split.fraction >> (52 - kTableBits));
    const double r = WithExponentZero(split.fraction) * kLogTables.reciprocal[i] - 1.0;
    const double* c = kLog2Series.c;
    const double p = r * (c[0] + r * (c[1] + r * (c[2] + r * (c[3] + r * (c[4] + r * c[5])))));
    return (static_cast<double>(split.exponent) + kLogTables.log2Cell[i]) + p;
}

// Splits x into n + j / 64 + g. For x = -0.3, y = -19.2 and k = -20, so n = -1, j = 44 and g =
// 0.0125.
double Pow2Table(const double x) {
    if (x != x) return x;
    if (x >= 1024.0) return kInfinity;
    if (x < -1076.0) return 0;
    const double y = x * kTableSize;  // exact
    int64_t k = static_cast<int64_t>(y);
    // The cast truncates toward zero, so negative fractions need one step down to keep g from
    // going negative.
    if (static_cast<double>(k) > y) --k;                         // floor
    const double g = (y - static_cast<double>(k)) / kTableSize;  // [0, 1/64), exact
    const int n = static_cast<int>(k >> kTableBits);
    const int j = static_cast<int>(k & (kTableSize - 1));
    const double* s = kPow2Tables.series;
    const double q = s[0] + g * (s[1] + g * (s[2] + g * (s[3] + g * (s[4] + g * s[5]))));
    // ldexp also covers results in the subnormal range, where adding n to the exponent bits
    // directly would fail.
    return std::ldexp(kPow2Tables.cell[j] * q, n);
}

// Evaluates b*m^3 + c*m^2 + d*m + e on the mantissa and adds the exponent, so the caller's
// coefficients must approximate log2 on [1, 2). Unlike Log2Table, it returns 0 for zero, negative,
// NaN and infinite input.
double Log2Cubic(const double x, const double b, const double c, const double d, const double e) {
    if (!(x > 0) || x == kInfinity) return 0;
    const Mantissa split = SplitPositive(x);
    const double m = WithExponentZero(split.fraction);
    return (m * b + c) * (m * m) + (m * d + e) + static_cast<double>(split.exponent);
}

// The factor f changes the base: ln 2 turns the result into a natural logarithm.
double LogCubicScaled(const double x, const double b, const double c, const double d, const double e,
                      const double f) {
    return Log2Cubic(x, b, c, d, e) * f;
}

// For |a| > 1 it uses atan(y) = h - atan(1 / y), so h must be pi / 2 for a true arc tangent.
// Working on |a| and restoring the sign at the end keeps the function odd.
float ArcTanPoly(const float a, const float h) {
    // Fitted to atan on [0, 1] (largest error about 4.7e-5).
    constexpr float k1 = 0.009970230f;
    constexpr float k2 = 0.41408606f;
    constexpr float k3 = 0.22295187f;
    constexpr float k4 = 0.033390722f;
    float y = a < 0 ? -a : a;
    const bool inverted = y > 1.0f;
    if (inverted) y = 1.0f / y;
    float p = y + y * y * (k1 - k2 * y + y * y * (k3 - k4 * y));
    if (inverted) p = h - p;
    return a < 0 ? -p : p;
}

void ReciprocalArray(double* values, const std::size_t n) {
    // The largest multiple of three is iterated and the remaining one or two entries are computed
    // directly: n = 8 gives 6 and 2. Equal inputs can therefore differ in their last bits
    // depending on position.
    const std::size_t whole = n - n % 3;
    for (std::size_t i = 0; i < whole; ++i) {
        const double a = values[i];
        double y = HighWordGuess(a, 0x7FDE61EEu - HighWord(a));
        // Each step squares the relative error: y = (1 - e) / a becomes (1 - e * e) / a.
        for (int step = 0; step < 4; ++step) y = y * (2.0 - a * y);
        values[i] = y;
    }
    for (std::size_t i = whole; i < n; ++i) values[i] = 1.0 / values[i];
}

void SqrtArray(double* values, const std::size_t n) {
    const std::size_t whole = n - n % 3;
    // Uses sqrt(a) = a / sqrt(a). A zero entry stays 0, because the iterated factor remains
    // finite.
    for (std::size_t i = 0; i < whole; ++i) values[i] = InverseSqrtIterated(values[i]) * values[i];
    for (std::size_t i = whole; i < n; ++i) values[i] = std::sqrt(values[i]);
}

void InverseSqrtArray(double* values, const std::size_t n) {
    const std::size_t whole = n - n % 3;
    for (std::size_t i = 0; i < whole; ++i) values[i] = InverseSqrtIterated(values[i]);
    for (std::size_t i = whole; i < n; ++i) values[i] = 1.0 / std::sqrt(values[i]);
}

bool SolveQuadratic(const double a, const double b, const double c, double* low, double* high) {
    return SolveQuadraticT(a, b, c, low, high);
}

bool SolveQuadratic(const float a, const float b, const float c, float* low, float* high) {
    return SolveQuadraticT(a, b, c, low, high);
}

// The sphere is centred on the origin and (dx, dy, dz) must have unit length, since t is used as a
// distance. From (3, 0, -4) along +z, t = 4 and the closest squared distance is 25 - 16 = 9, so a
// squared radius of 10 hits and 9 only touches, which counts as a miss.
bool RayHitsSphere(const double ox, const double oy, const double oz, const double dx, const double dy,
                   const double dz, const double radiusSquared) {
    const double distanceSquared = ox * ox + oy * oy + oz * oz;
    // A start inside the sphere hits whatever the direction, so this comes before the test for a
    // sphere behind the ray.
    if (distanceSquared < radiusSquared) return true;
    const double t = -(ox * dx + oy * dy + oz * dz);
    if (t < 0) return false;
    return distanceSquared - t * t < radiusSquared;
}

double CatmullRomSample(const double* table, const std::size_t n, const double x) {
    return CatmullRomSampleT(table, n, x);
}

float CatmullRomSample(const float* table, const std::size_t n, const float x) {
    return CatmullRomSampleT(table, n, x);
}

}  // namespace tessera
