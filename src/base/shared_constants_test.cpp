/*
 * Checks the constants against values worked out in double with the standard maths functions, so
 * that the typed digits are compared with an independent source.
 */
#include "base/shared_constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessera {
namespace {

// Each constant is the float nearest its exact value: a mistyped digit or a swapped name shows.
TEST(SharedConstantsTest, MathematicalConstantsAreTheNearestFloats) {
    // acos(-1) is pi to double precision, so the error that remains is far smaller than one float
    // step.
    const double pi = std::acos(-1.0);
    struct Case {
        const char* name;
        float value;
        double exact;
    };
    const Case cases[] = {
        {"sqrt 1/2", kSqrtHalf, std::sqrt(0.5)},
        {"sqrt 2", kSqrtTwo, std::sqrt(2.0)},
        {"log10 e", kLog10E, std::log10(std::exp(1.0))},
        {"ln 2", kLn2, std::log(2.0)},
        {"log2 e", kLog2E, std::log2(std::exp(1.0))},
        {"-pi", kMinusPi, -pi},
        {"-pi/2", kMinusHalfPi, -pi / 2},
        {"degrees to radians", kDegreesToRadians, pi / 180},
        {"1/(2 pi)", kInverseTwoPi, 1 / (2 * pi)},
        {"1/pi", kInversePi, 1 / pi},
        {"pi/6", kSixthPi, pi / 6},
        {"pi/4", kQuarterPi, pi / 4},
        {"pi/2", kHalfPi, pi / 2},
        {"pi", kPi, pi},
        {"3 pi/2", kThreeHalvesPi, 3 * pi / 2},
        {"2 pi", kTwoPi, 2 * pi},
        {"radians to degrees", kRadiansToDegrees, 180 / pi},
        {"1/30", kOneThirtieth, 1.0 / 30},
        {"1/12", kOneTwelfth, 1.0 / 12},
        {"1/6", kOneSixth, 1.0 / 6},
        {"1/3", kOneThird, 1.0 / 3},
        {"0.49", kFortyNineHundredths, 0.49},
        {"1.02", kOnePointZeroTwo, 1.02},
        {"8e-7", kEightTenMillionths, 8e-7},
    };
    // Exact equality is intended. The floats next to pi are about 2.4e-7 away, and a tolerance
    // could let such a neighbour pass.
    for (const Case& c : cases) EXPECT_EQ(c.value, static_cast<float>(c.exact)) << c.name;
    // Doubling overflows to infinity here; a value of half the maximum or less would stay finite.
    EXPECT_EQ(kLargestFloat * 2, INFINITY);
    EXPECT_EQ(kMinusLargestFloat, -kLargestFloat);
}

}  // namespace
}  // namespace tessera
