/*
 * Checks the free numeric routines against known results. Many tests walk a local table of inputs
 * and expected values and print the input on failure, so the row can be found. Where a routine
 * promises exact results the checks compare for equality; elsewhere they allow an absolute or
 * relative error. The tests share no changing state, so their order does not matter.
 */
#include "base/numeric_approx.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace tessera {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(IntegerSqrtTest, IsTheFloorOfTheSquareRoot) {
    struct Case {
        uint32_t a, root;
    };
    const Case cases[] = {{0, 0},
                          {1, 1},
                          {2, 1},
                          {3, 1},
                          {4, 2},
                          {8, 2},
                          {15, 3},
                          {16, 4},
                          {255, 15},
                          {256, 16},
                          {65535, 255},
                          {65536, 256},
                          {1000000, 1000},
                          {4294836225u, 65535},
                          {0xFFFFFFFFu, 65535}};
    for (const Case& c : cases) EXPECT_EQ(IntegerSqrt(c.a), c.root) << c.a;
    // Around every start-guess boundary and perfect square up to 2^20.
    for (uint32_t r = 1; r < 1024; ++r) {
        // r * r - 1 is the largest value with root r - 1 and r * r the smallest with root r, so
        // the pair checks both sides of each step: for r = 16, 255 gives 15 and 256 gives 16.
        ASSERT_EQ(IntegerSqrt(r * r - 1), r - 1) << r;
        ASSERT_EQ(IntegerSqrt(r * r), r) << r;
    }
}

TEST(Log2TableTest, IsExactAtPowersOfTwo) {
    // The range runs from the smallest subnormal, 2^-1074, to the largest power of two a double
    // holds, 2^1023.
    for (int e = -1074; e <= 1023; ++e) {
        ASSERT_EQ(Log2Table(std::ldexp(1.0, e)), static_cast<double>(e)) << e;
    }
}

TEST(Log2TableTest, MatchesExactValues) {
    struct Case {
        double x, log2;
    };
    // 1.0 + 1e-12 rounds to the nearest double, about 1 + 1.0000889e-12, and the expected
    // logarithm is that of the rounded value; for 1 + 1e-12 itself it would be about 1.4427e-12.
    const Case cases[] = {
        {3.0, 1.5849625007211561815},    {10.0, 3.3219280948873623479},
        {0.1, -3.3219280948873623479},   {1.5, 0.58496250072115618146},
        {1.015625, 0.02236781302845451}, {1.0 + 1e-12, 1.4428232973175175e-12},
        {7.0e100, 335.00016441079384},   {1.9999999999, 0.9999999999278653},
        {5e-320, -1060.6950783304183},
    };
    for (const Case& c : cases) EXPECT_NEAR(Log2Table(c.x), c.log2, 1e-13) << c.x;
}

TEST(Log2TableTest, OutsideTheDomain) {
    EXPECT_EQ(Log2Table(0.0), -kInf);
    EXPECT_EQ(Log2Table(-0.0), -kInf);
    EXPECT_EQ(Log2Table(-2.0), -kInf);
    EXPECT_EQ(Log2Table(std::nan("")), -kInf);
    EXPECT_EQ(Log2Table(kInf), kInf);
}

TEST(Pow2TableTest, IsExactForWholeNumbers) {
    for (int e = -1074; e <= 1023; ++e) {
        ASSERT_EQ(Pow2Table(static_cast<double>(e)), std::ldexp(1.0, e)) << e;
    }
}

TEST(Pow2TableTest, MatchesExactValues) {
    struct Case {
        double x, pow2;
    };
    const Case cases[] = {
        {0.5, 1.4142135623730950488},   {-0.5, 0.70710678118654752440}, {1.0 / 3, 1.2599210498948731648},
        {10.25, 1217.7480857627863},    {-7.75, 0.004645340292979379},  {0.015625, 1.0108892860517005},
        {0.999999, 1.9999986137061192}, {-1.0e-9, 0.99999999930685282},
    };
    // Dividing by the expected value makes this a relative check, since the results differ in
    // size; Log2Table is checked for absolute error instead.
    for (const Case& c : cases) EXPECT_NEAR(Pow2Table(c.x) / c.pow2, 1.0, 1e-14) << c.x;
    // x gathers rounding error as it grows, which does no harm because the same x is both the
    // input and the expected result.
    for (double x = -20; x < 20; x += 0.0371) {
        ASSERT_NEAR(Log2Table(Pow2Table(x)), x, 1e-12) << x;
    }
}

TEST(Pow2TableTest, OutsideTheRange) {
    EXPECT_EQ(Pow2Table(1024.0), kInf);
    EXPECT_EQ(Pow2Table(1e300), kInf);
    EXPECT_EQ(Pow2Table(-1100.0), 0.0);
    EXPECT_EQ(Pow2Table(-1e300), 0.0);
    EXPECT_TRUE(std::isnan(Pow2Table(std::nan(""))));
    EXPECT_GT(Pow2Table(1023.999), 1.7e308);
}

TEST(Log2CubicTest, UsesMantissaAndExponent) {
    // b m^3 + c m^2 + d m + e + exponent, with x = m 2^exponent.
    struct Case {
        double x, b, c, d, e, expected;
    };
    const Case cases[] = {
        {8.0, 0, 0, 1, -1, 3.0},                             // m = 1
        {12.0, 0, 0, 1, -1, 3.5},                            // m = 1.5
        {0.375, 1, 0, 0, 0, 1.375},                          // m = 1.5, exponent -2: 3.375 - 2
        {0.375, 0, 1, 0, 0, 0.25},                           // 2.25 - 2
        {1.0, 2, 3, 4, 5, 14.0},    {0.0, 1, 1, 1, 1, 0.0},  // not above the domain limit
        {-4.0, 1, 1, 1, 1, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Log2Cubic(c.x, c.b, c.c, c.d, c.e), c.expected) << c.x;
        // For the rows that expect 0 the product here is -0.0, which EXPECT_DOUBLE_EQ counts as
        // equal to 0.0.
        EXPECT_DOUBLE_EQ(LogCubicScaled(c.x, c.b, c.c, c.d, c.e, -2.5), -2.5 * c.expected);
    }
}

TEST(ArcTanPolyTest, ApproximatesArcTangentOnBothSidesOfOne) {
    constexpr float kHalfPi = 1.5707963f;
    // 1 is the last point the polynomial takes directly and 1.01 goes through the reciprocal, so a
    // jump where the two forms meet would show.
    const double points[] = {0, 0.1, 0.5, 0.99, 1, 1.01, 2, 10, 1000, -0.3, -1, -4, -1e6};
    for (const double a : points) {
        EXPECT_NEAR(ArcTanPoly(static_cast<float>(a), kHalfPi), std::atan(a), 6e-5) << a;
    }
    EXPECT_EQ(ArcTanPoly(0.0f, kHalfPi), 0.0f);
}

// One of the batch routines, its exact form for an element, and the allowed relative error of
// the iterated elements.
struct BatchCase {
    const char* name;
    void (*batch)(double*, std::size_t);
    double (*exact)(double);
};
// The tails are compared for equality, so each exact form must round as the routine does: the
// inverse root rounds once for the root and once for the division.
const BatchCase kBatches[] = {
    {"reciprocal", ReciprocalArray, [](double a) { return 1.0 / a; }},
    {"sqrt", SqrtArray, [](double a) { return std::sqrt(a); }},
    {"inverse sqrt", InverseSqrtArray, [](double a) { return 1.0 / std::sqrt(a); }},
};

TEST(BatchRoutinesTest, GroupsOfThreeIterateAndTheRestIsExact) {
    const std::vector<double> input = {0.3, 2.0, 7.5e-200, 3.0, 1e300, 123456.789, 0.7};
    for (const BatchCase& b : kBatches) {
        // The lengths give no elements, a tail alone (1 and 2), one group with a tail (4) and two
        // groups with a tail (7).
        for (const std::size_t n :
             {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{7}}) {
            std::vector<double> v(input.begin(), input.begin() + n);
            b.batch(v.data(), n);
            const std::size_t iterated = n - n % 3;
            for (std::size_t i = 0; i < n; ++i) {
                const double exact = b.exact(input[i]);
                if (i < iterated) {
                    EXPECT_NEAR(v[i] / exact, 1.0, 1e-15) << b.name << " n=" << n << " i=" << i;
                } else {
                    EXPECT_EQ(v[i], exact) << b.name << " n=" << n << " i=" << i;
                }
            }
        }
    }
}

// A full group sends the zeros through the iterated path. They need a test of their own because a
// relative check would divide 0 by 0.
TEST(BatchRoutinesTest, SqrtOfZeroInAGroupIsZero) {
    double v[3] = {0.0, 4.0, 0.0};
    SqrtArray(v, 3);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_NEAR(v[1], 2.0, 1e-15);
    EXPECT_EQ(v[2], 0.0);
}

TEST(SolveQuadraticTest, RootsSmallerFirstOrNone) {
    struct Case {
        double a, b, c;
        bool two;
        double low, high;
    };
    const Case cases[] = {
        {1, -3, 2, true, 1, 2},  {2, 0, -8, true, -2, 2},
        {-1, 0, 1, true, -1, 1},  // negative leading term still puts the smaller first
        {1, 5, 0, true, -5, 0},  {1, 2, 1, false, 0, 0},  // one double root counts as none
        {1, 0, 1, false, 0, 0},                           // complex roots
        {0, 2, -4, false, 0, 0},                          // no square term: a linear root is not a pair
        {0, 0, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        // -99 is no root of any row, so a routine that writes its outputs and then returns false
        // is caught below.
        double low = -99;
        double high = -99;
        EXPECT_EQ(SolveQuadratic(c.a, c.b, c.c, &low, &high), c.two) << c.a << " " << c.b;
        EXPECT_EQ(low, c.two ? c.low : -99) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(high, c.two ? c.high : -99) << c.a << " " << c.b << " " << c.c;

        float lowF = -99;
        float highF = -99;
        EXPECT_EQ(SolveQuadratic(static_cast<float>(c.a), static_cast<float>(c.b), static_cast<float>(c.c),
                                 &lowF, &highF),
                  c.two);
        EXPECT_EQ(lowF, c.two ? static_cast<float>(c.low) : -99.0f);
        EXPECT_EQ(highF, c.two ? static_cast<float>(c.high) : -99.0f);
    }
}

TEST(SolveQuadraticTest, SmallRootKeepsItsPrecision) {
    // x^2 - 1e8 x + 1: the small root 1e-8 would vanish in b - sqrt(disc).
    double low = 0;
    double high = 0;
    // The root of the discriminant is about 1e8 - 2e-8, but doubles just below 1e8 are about
    // 1.5e-8 apart. Plain subtraction would therefore give about 7.5e-9 for the low root, a
    // quarter off, where 1e-12 is allowed.
    ASSERT_TRUE(SolveQuadratic(1.0, -1e8, 1.0, &low, &high));
    EXPECT_NEAR(low / 1e-8, 1.0, 1e-12);
    EXPECT_NEAR(high / 1e8, 1.0, 1e-12);
}

TEST(RayHitsSphereTest, Cases) {
    struct Case {
        const char* name;
        double o[3], d[3], r2;
        bool hit;
    };
    // With r = 1 an offset of 0.9 hits while 1.1 and exactly 1 miss. The grazing row has no
    // rounding, as 26 - 5 * 5 = 1 equals r^2, so it tests that the comparison is strict.
    const Case cases[] = {
        {"start inside", {0.5, 0, 0}, {1, 0, 0}, 1, true},
        {"ahead, through the centre", {-5, 0, 0}, {1, 0, 0}, 1, true},
        {"ahead, off centre within r", {-5, 0.9, 0}, {1, 0, 0}, 1, true},
        {"ahead, passes outside", {-5, 1.1, 0}, {1, 0, 0}, 1, false},
        {"grazes exactly", {-5, 1, 0}, {1, 0, 0}, 1, false},
        {"behind", {5, 0, 0}, {1, 0, 0}, 1, false},
        {"on the surface, pointing away", {1, 0, 0}, {1, 0, 0}, 1, false},
        {"diagonal hit",
         {-3, -3, -3},
         {0.57735026918962573, 0.57735026918962573, 0.57735026918962573},
         0.25,
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RayHitsSphere(c.o[0], c.o[1], c.o[2], c.d[0], c.d[1], c.d[2], c.r2), c.hit) << c.name;
    }
}

TEST(CatmullRomSampleTest, EndsClampAndInterior) {
    const std::vector<double> table = {0, 10, 20, 40, 80};
    struct Case {
        double x, expected;
    };
    // Five points have two whole segments, from table[1] to table[3], so x = 0.5 lies one segment
    // in and gives table[2] = 20.
    const Case cases[] = {
        {0.0, 10},          {1.0, 40}, {-1.0, 10},
        {2.5, 40},          {0.5, 20},  // a whole segment boundary gives the point itself
        {std::nan(""), 10},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CatmullRomSample(table.data(), table.size(), c.x), c.expected) << c.x;
        const std::vector<float> tableF(table.begin(), table.end());
        EXPECT_FLOAT_EQ(CatmullRomSample(tableF.data(), tableF.size(), static_cast<float>(c.x)),
                        static_cast<float>(c.expected))
            << c.x;
    }
}

TEST(CatmullRomSampleTest, ReproducesStraightLines) {
    const std::vector<double> line = {-1, 1, 3, 5, 7, 9};  // 2 per point; table[1] at x = 0
    // 1/16 is exact in binary, so the loop reaches 1.0 itself. The line runs from 1 at table[1] to
    // 7 at table[4], hence 1 + 6 x.
    for (double x = 0; x <= 1.0; x += 0.0625) {
        EXPECT_NEAR(CatmullRomSample(line.data(), line.size(), x), 1 + 6 * x, 1e-12) << x;
    }
}

TEST(CatmullRomSampleTest, ShortTablesNeverReadPastTheEnd) {
    // Exactly sized tables: the sanitizer build catches any read past them.
    const std::vector<double> three = {1, 2, 3};
    const std::vector<double> one = {7};
    for (const double x : {0.0, 0.5, 1.0}) {
        EXPECT_EQ(CatmullRomSample(three.data(), 3, x), 2.0);
        EXPECT_EQ(CatmullRomSample(one.data(), 1, x), 7.0);
        // The cast picks the double overload; a bare nullptr would fit both.
        EXPECT_EQ(CatmullRomSample(static_cast<const double*>(nullptr), 0, x), 0.0);
    }
}

}  // namespace
}  // namespace tessera
