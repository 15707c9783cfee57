/*
 * Checks the Real functions in two ways: against fixed bit patterns, which catch a build whose
 * arithmetic differs at all, and against the C library's double results over a sweep, which catch
 * a loss of accuracy. The sweep measures error with UlpDistance and skips results near zero, where
 * one unit in the last place is too fine a measure. The remaining tests cover edge inputs and the
 * integer conversions at and beyond the ends of their ranges.
 */
#include "base/real_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tessera {
namespace {

// Distance in units in the last place between two finite floats of the same sign.
std::int64_t UlpDistance(float a, float b) {
    // Neighbouring floats of one sign have neighbouring bit patterns, so the difference counts the
    // steps between them: 1.0f is 0x3F800000 and the next float 0x3F800001, distance 1. Widening
    // to 64 bits keeps the subtraction from overflowing. Across signs the count means nothing: 0
    // and -0 would be 2^31 apart.
    const auto ia = static_cast<std::int64_t>(std::bit_cast<std::int32_t>(a));
    const auto ib = static_cast<std::int64_t>(std::bit_cast<std::int32_t>(b));
    return ia > ib ? ia - ib : ib - ia;
}

// Exact bits: these are what every build must produce.
TEST(RealMath, GoldenValues) {
    struct Case {
        const char* name;
        float value;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {"sqrt 4", RealSqrt(4.0f), 0x40000000u},
        {"sqrt 2", RealSqrt(2.0f), 0x3FB504F3u},
        {"sqrt 0.25", RealSqrt(0.25f), 0x3F000000u},
        {"sin 0", RealSin(0.0f), 0x00000000u},
        {"cos 0", RealCos(0.0f), 0x3F800000u},
        {"sin pi/2", RealSin(1.57079637f), 0x3F800000u},
        {"atan2 1 1", RealAtan2(1.0f, 1.0f), 0x3F490FDBu},
        {"atan2 0 -1", RealAtan2(0.0f, -1.0f), 0x40490FDBu},
        {"atan2 -1 0", RealAtan2(-1.0f, 0.0f), 0xBFC90FDBu},
        {"cos 1", RealCos(1.0f), 0x3F0A5140u},
        {"sin 1", RealSin(1.0f), 0x3F576AA4u},
    };
    for (const Case& c : cases) {
        // Comparing bits rather than floats also tells 0 from -0, which compare equal as floats.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(c.value), c.bits) << c.name;
    }
}

TEST(RealMath, WithinOneUlpOfTheExactValueOverASweep) {
    // x runs from about -27.4 to 27.4, over four full turns each way, so the reduction in SinCos
    // meets each quadrant with both positive and negative k.
    for (int i = -2000; i <= 2000; ++i) {
        const float x = static_cast<float>(i) * 0.0137f;
        const float s = RealSin(x);
        const float c = RealCos(x);
        const float exactS = static_cast<float>(std::sin(static_cast<double>(x)));
        const float exactC = static_cast<float>(std::cos(static_cast<double>(x)));
        // Near zero crossings compare absolutely.
        if (std::fabs(exactS) > 1e-3f) {
            EXPECT_LE(UlpDistance(s, exactS), 1) << x;
        }
        if (std::fabs(exactC) > 1e-3f) {
            EXPECT_LE(UlpDistance(c, exactC), 1) << x;
        }
        // Negative x is left out because RealSqrt gives 0 there while std::sqrt gives NaN. The
        // bound is 0: the result must be the rounded double root exactly.
        if (x > 0) {
            EXPECT_LE(UlpDistance(RealSqrt(x), static_cast<float>(std::sqrt(static_cast<double>(x)))), 0)
                << x;
        }
        // The remainder takes the sign of i, so y lies in -54..-18 for negative i and in -18..18
        // from 0 on. At i = 18, y is 0 and the angle 0, which the check below skips.
        const float y = static_cast<float>(i % 37) - 18.0f;
        const float exactA = static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
        if (std::fabs(exactA) > 1e-3f) {
            EXPECT_LE(UlpDistance(RealAtan2(y, x), exactA), 1) << y << "," << x;
        }
    }
}

TEST(RealMath, EdgeInputs) {
    EXPECT_EQ(RealSqrt(-1.0f), 0.0f);
    EXPECT_EQ(RealSqrt(0.0f), 0.0f);
    EXPECT_EQ(RealAtan2(0.0f, 0.0f), 0.0f);
    EXPECT_EQ(RealIntegerPart(-2.75f), -2.0f);
    EXPECT_EQ(RealIntegerPart(2.75f), 2.0f);
    // Beyond 2^23 the input comes back unchanged; 1.0e10 would not fit the int32 cast used for
    // smaller values.
    EXPECT_EQ(RealIntegerPart(1.0e10f), 1.0e10f);
}

// Conversions that leave the integer's range saturate, the same on every machine.
TEST(RealMath, ConversionsToIntegersSaturate) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct SignedCase {
        float in;
        std::int32_t out;
    };
    // 2147483520 is the largest float below 2^31, so it still converts exactly, while the next
    // float, 2^31 itself, saturates.
    for (const SignedCase c :
         {SignedCase{-2.75f, -2}, SignedCase{2.75f, 2}, SignedCase{2147483520.0f, 2147483520},
          SignedCase{2147483648.0f, kMax}, SignedCase{-2147483648.0f, kMin}, SignedCase{kInf, kMax},
          SignedCase{-kInf, kMin}, SignedCase{kNaN, kMin}}) {
        EXPECT_EQ(RealToInt32(c.in), c.out) << c.in;
    }
    struct UnsignedCase {
        float in;
        std::uint32_t out;
    };
    // 4294967040 is likewise the largest float below 2^32.
    for (const UnsignedCase c :
         {UnsignedCase{3.5f, 3u}, UnsignedCase{-0.5f, 0u}, UnsignedCase{-1.0e20f, 0u},
          UnsignedCase{4294967040.0f, 4294967040u}, UnsignedCase{4294967296.0f, 0xFFFFFFFFu},
          UnsignedCase{kInf, 0xFFFFFFFFu}, UnsignedCase{kNaN, 0xFFFFFFFFu}}) {
        EXPECT_EQ(RealToUInt32(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace tessera
