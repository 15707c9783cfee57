/*
 * Tests the noise functions through their public results: continuity across cell borders, the [0,
 * 1] range, the reported gradient and the handling of coordinates with no usable cell. The
 * gradient is that of the interpolated value before shaping, so its test first inverts the smooth
 * step to recover the chain-rule factor. The sample points are fixed formulas, which makes a
 * failure repeatable from the printed index.
 */
#include "base/lattice_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessera {
namespace {

TEST(LatticeNoiseTest, ContinuousAtWholeNumbersFromBothSides) {
    // At negative whole numbers the two sides come from different cells (t = 1 and t = 0).
    const double points[] = {-1000, -3, -1, 0, 1, 2, 77};
    // Large enough to survive in a double at -1000, yet small enough that the noise moves far less
    // than the 1e-6 tolerance, which is left for rounding to float.
    constexpr double kEpsilon = 1e-9;
    // For p = -3 the point itself reads cell -4 at t = 1, while p + kEpsilon reads cell -3 at t
    // near 0, so the two agree only if both cells use the same corner value.
    for (const double p : points) {
        const float at = LatticeNoise1(p);
        EXPECT_NEAR(LatticeNoise1(p - kEpsilon), at, 1e-6) << p;
        EXPECT_NEAR(LatticeNoise1(p + kEpsilon), at, 1e-6) << p;
        for (const double q : {-2.5, 0.25, 3.75}) {
            const float at2x = LatticeNoise2(p, q);
            EXPECT_NEAR(LatticeNoise2(p - kEpsilon, q), at2x, 1e-6) << p << " " << q;
            EXPECT_NEAR(LatticeNoise2(p + kEpsilon, q), at2x, 1e-6) << p << " " << q;
            const float at2y = LatticeNoise2(q, p);
            EXPECT_NEAR(LatticeNoise2(q, p - kEpsilon), at2y, 1e-6) << q << " " << p;
            EXPECT_NEAR(LatticeNoise2(q, p + kEpsilon), at2y, 1e-6) << q << " " << p;
            const double base[3] = {q, 0.5 - q, q * 0.3};
            for (int axis = 0; axis < 3; ++axis) {
                double c[3] = {base[0], base[1], base[2]};
                c[axis] = p;
                const float at3 = LatticeNoise3(c[0], c[1], c[2]);
                c[axis] = p - kEpsilon;
                EXPECT_NEAR(LatticeNoise3(c[0], c[1], c[2]), at3, 1e-6) << p << " axis " << axis;
                c[axis] = p + kEpsilon;
                EXPECT_NEAR(LatticeNoise3(c[0], c[1], c[2]), at3, 1e-6) << p << " axis " << axis;
            }
        }
    }
}

TEST(LatticeNoiseTest, ValuesStayWithinZeroAndOneAndVary) {
    float low = 1;
    float high = 0;
    for (int n = 0; n < 20000; ++n) {
        const double x = n * 0.1377 - 1000;
        const double y = n * 0.0731 - 700;
        const double z = n * 0.0519 + 5;
        std::array<float, 3> g{};
        const float values[] = {LatticeNoise1(x), LatticeNoise2(x, y), LatticeNoise3(x, y, z),
                                FractalNoise3(g, x, y, z)};
        for (const float v : values) {
            // The fatal form stops at the first bad sample instead of reporting up to 80000 of
            // them.
            ASSERT_GE(v, 0.0f) << n;
            ASSERT_LE(v, 1.0f) << n;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
}

// The inverse of the smooth step 3m^2 - 2m^3 on [0, 1].
double InverseSmoothStep(const double s) {
    double lo = 0;
    double hi = 1;
    // Bisection works because the step rises monotonically on [0, 1]; 60 halvings shrink the
    // bracket to 2^-60. For s = 0.15625, m = 0.5 and then m = 0.25 each lower hi, and lo climbs to
    // 0.25.
    for (int i = 0; i < 60; ++i) {
        const double m = 0.5 * (lo + hi);
        (m * m * (3 - 2 * m) < s ? lo : hi) = m;
    }
    return 0.5 * (lo + hi);
}

TEST(LatticeNoiseTest, GradientMatchesFiniteDifferences) {
    // The value is s(a + b n) for the interpolated n, so a central difference of the value along
    // each axis is 6 m (1 - m) b times the reported partial, b being one constant everywhere.
    constexpr double kH = 1e-3;
    // 0 means not set yet. The first axis with a steep enough slope fills it in and later ones
    // must agree within 1%, so the test need not know the shaping range.
    double constant = 0;
    for (int n = 0; n < 40; ++n) {
        const double p[3] = {n * 0.731 - 13.2, n * -0.417 + 2.9, n * 0.253 - 4.6};
        std::array<float, 3> g{};
        const float value = LatticeNoise3WithGradient(g, p[0], p[1], p[2]);
        ASSERT_EQ(value, LatticeNoise3(p[0], p[1], p[2]));
        const double m = InverseSmoothStep(value);
        const double chain = 6 * m * (1 - m);
        for (int axis = 0; axis < 3; ++axis) {
            double a[3] = {p[0], p[1], p[2]};
            double b[3] = {p[0], p[1], p[2]};
            a[axis] += kH;
            b[axis] -= kH;
            // The noise returns floats, whose rounding of up to about 6e-8 over the pair grows to
            // about 3e-5 after division by 2 * kH; a much smaller kH would drown the slope.
            const double difference =
                (LatticeNoise3(a[0], a[1], a[2]) - LatticeNoise3(b[0], b[1], b[2])) / (2 * kH);
            // Dividing by a tiny partial would magnify that error, so nearly flat axes only have
            // to show a small difference.
            if (std::fabs(g[axis]) < 0.05) {
                EXPECT_NEAR(difference, 0.0, 0.05 * chain + 1e-3) << n << " axis " << axis;
                continue;
            }
            const double scale = difference / (chain * g[axis]);
            if (constant == 0) constant = scale;
            EXPECT_NEAR(scale / constant, 1.0, 0.01) << n << " axis " << axis;
        }
    }
    // Fails if no axis ever reached the ratio, and also if the gradient points downhill.
    EXPECT_GT(constant, 0);
}

TEST(LatticeNoiseTest, OutOfRangeCoordinatesGiveFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    // NaN fails both range comparisons and 2^52 fails the strict upper one, so all six read cell 0
    // at t = 0. FractalNoise3 scales by at least 1, which keeps them out of range in every octave.
    const double odd[] = {std::nan(""), inf, -inf, 1e300, -1e300, 4503599627370496.0};
    for (const double v : odd) {
        std::array<float, 3> g{};
        EXPECT_TRUE(std::isfinite(LatticeNoise1(v))) << v;
        EXPECT_TRUE(std::isfinite(LatticeNoise2(v, 0.5))) << v;
        EXPECT_TRUE(std::isfinite(LatticeNoise3(0.5, v, 0.5))) << v;
        EXPECT_TRUE(std::isfinite(FractalNoise3(g, 0.5, 0.5, v))) << v;
        EXPECT_TRUE(std::isfinite(g[0]) && std::isfinite(g[1]) && std::isfinite(g[2])) << v;
    }
}

}  // namespace
}  // namespace tessera
