/*
 * Names fixed numbers as compile-time values that carry no state, so static initialisers in other
 * sources can use them without caring about initialisation order. The inline keyword keeps one
 * definition however many sources include the header. A value with a finite binary form, such as
 * 0.25, is exact; one without, such as 0.1, is the nearest float, so kOneTenth == 0.1 is false
 * because the right side is a double. The names state the value and not a purpose: changing a
 * number here would make its name untrue for its users, so a new value needs a new constant.
 */
#pragma once
// The numeric constants every subsystem shares, each defined once. Plain floats first, then
// Real values of the common integers (exact: every one of them is representable).

#include <limits>

#include "base/real.h"

namespace tessera {

// --- Negative values ---------------------------------------------------------------------------
inline constexpr float kMinusTwoAndAHalf = -2.5f;
// Halves have a finite binary form, so -1.5 and its two neighbours carry no rounding; -0.01 below
// does.
inline constexpr float kMinusOneAndAHalf = -1.5f;
inline constexpr float kMinusHalf = -0.5f;
inline constexpr float kMinusOneHundredth = -0.01f;

// --- Small values ------------------------------------------------------------------------------
inline constexpr float kOneHundredThousandth = 0.00001f;
inline constexpr float kOneTenThousandth = 0.0001f;
inline constexpr float kOneThousandth = 0.001f;
inline constexpr float kOneHundredth = 0.01f;
inline constexpr float kTwoHundredths = 0.02f;
// The quotient is formed in double and then narrowed. The test takes the same two steps with 1.0 /
// 30, so both sides must agree to the last bit.
inline constexpr float kOneThirtieth = static_cast<float>(1.0 / 30.0);
// Exactly 1/32, a power of two: multiplying by it changes only the exponent, short of underflow.
inline constexpr float kOneThirtySecond = 0.03125f;
inline constexpr float kFourHundredths = 0.04f;
inline constexpr float kOneTwentieth = 0.05f;
inline constexpr float kOneSixteenth = 0.0625f;
inline constexpr float kOneTwelfth = static_cast<float>(1.0 / 12.0);

// --- Fractions ---------------------------------------------------------------------------------
inline constexpr float kOneTenth = 0.1f;
inline constexpr float kOneEighth = 0.125f;
inline constexpr float kOneSixth = static_cast<float>(1.0 / 6.0);
// Exact as well, being 3 * 2^-4.
inline constexpr float kThreeSixteenths = 0.1875f;
inline constexpr float kOneFifth = 0.2f;
inline constexpr float kQuarter = 0.25f;
inline constexpr float kThreeTenths = 0.3f;
inline constexpr float kOneThird = static_cast<float>(1.0 / 3.0);
inline constexpr float kTwoFifths = 0.4f;
inline constexpr float kFortyNineHundredths = 0.49f;
inline constexpr float kHalf = 0.5f;
inline constexpr float kThreeFifths = 0.6f;
inline constexpr float kFiveEighths = 0.625f;
inline constexpr float kSevenTenths = 0.7f;
inline constexpr float kThreeQuarters = 0.75f;
inline constexpr float kFourFifths = 0.8f;
inline constexpr float kNineTenths = 0.9f;

// --- Above one ---------------------------------------------------------------------------------
inline constexpr float kOnePointZeroTwo = 1.02f;
inline constexpr float kOnePointTwo = 1.2f;
inline constexpr float kOneAndAHalf = 1.5f;
inline constexpr float kTwoAndAHalf = 2.5f;

// --- Mathematical ------------------------------------------------------------------------------
inline constexpr float kSqrtHalf = 0.70710678118654752440f;
// The literals here have more digits than a float can hold; the compiler rounds each once to the
// nearest float.
inline constexpr float kSqrtTwo = 1.41421356237309504880f;
// Factor from natural to decimal logarithm: ln(100) = 4.60517, times 0.434294, gives 2.
inline constexpr float kLog10E = 0.43429448190325182765f;
inline constexpr float kLn2 = 0.69314718055994530942f;
// Factor from natural to binary logarithm: ln(8) = 2.07944, times 1.442695, gives 3. kLn2 goes the
// other way.
inline constexpr float kLog2E = 1.44269504088896340736f;
inline constexpr float kMinusPi = -3.14159265358979323846f;
inline constexpr float kMinusHalfPi = -1.57079632679489661923f;
inline constexpr float kDegreesToRadians = 0.01745329251994329577f;
// Turns radians into whole turns by a multiplication: kThreeHalvesPi times this is about 0.75.
inline constexpr float kInverseTwoPi = 0.15915494309189533577f;
inline constexpr float kInversePi = 0.31830988618379067154f;
inline constexpr float kSixthPi = 0.52359877559829887308f;
inline constexpr float kQuarterPi = 0.78539816339744830962f;
// The nearest float lies slightly above the true pi/2, so the cosine of this value is about
// -4.4e-8 and not 0. Compare such results with a tolerance.
inline constexpr float kHalfPi = 1.57079632679489661923f;
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kThreeHalvesPi = 4.71238898038468985769f;
inline constexpr float kTwoPi = 6.28318530717958647692f;
// The rounded counterpart of kDegreesToRadians; converting there and back can end on a
// neighbouring float.
inline constexpr float kRadiansToDegrees = 57.29577951308232087680f;

// --- Tolerances --------------------------------------------------------------------------------
inline constexpr float kOneTenMillionth = 1e-7f;
// Near 1.0 the next float up is about 1.19e-7 away, so this tolerance admits one step above 1,
// while 1e-7 admits none.
inline constexpr float kTwoTenMillionths = 2e-7f;
// Admits three steps above 1.0. From 4.0 upwards neighbouring floats are about 4.8e-7 apart, so
// there it passes equal values only.
inline constexpr float kFourTenMillionths = 4e-7f;
inline constexpr float kEightTenMillionths = 8e-7f;

// --- Limits ------------------------------------------------------------------------------------
inline constexpr float kLargestFloat = std::numeric_limits<float>::max();
// The most negative finite float. std::numeric_limits<float>::min() would be wrong here: it is the
// smallest positive normal value.
inline constexpr float kMinusLargestFloat = -std::numeric_limits<float>::max();

// --- Real values of common integers ------------------------------------------------------------
inline constexpr Real kRealMinusOneHundredThousand = static_cast<Real>(-100000);
// The cast gives the constant the type Real whatever base/real.h makes of it, so expressions do
// not fall back to int arithmetic.
inline constexpr Real kRealMinusTenThousand = static_cast<Real>(-10000);
inline constexpr Real kRealMinusTwo = static_cast<Real>(-2);
inline constexpr Real kRealMinusOne = static_cast<Real>(-1);
// Also the value a missing game constant reads as.
inline constexpr Real kRealZero = static_cast<Real>(0);
inline constexpr Real kRealOne = static_cast<Real>(1);
inline constexpr Real kRealTwo = static_cast<Real>(2);
inline constexpr Real kRealThree = static_cast<Real>(3);
inline constexpr Real kRealFour = static_cast<Real>(4);
inline constexpr Real kRealFive = static_cast<Real>(5);
inline constexpr Real kRealSix = static_cast<Real>(6);
inline constexpr Real kRealSeven = static_cast<Real>(7);
inline constexpr Real kRealEight = static_cast<Real>(8);
inline constexpr Real kRealNine = static_cast<Real>(9);
inline constexpr Real kRealTen = static_cast<Real>(10);
inline constexpr Real kRealEleven = static_cast<Real>(11);
inline constexpr Real kRealTwelve = static_cast<Real>(12);
inline constexpr Real kRealThirteen = static_cast<Real>(13);
inline constexpr Real kRealFourteen = static_cast<Real>(14);
inline constexpr Real kRealFifteen = static_cast<Real>(15);
inline constexpr Real kRealSixteen = static_cast<Real>(16);
// The unbroken run of integers ends at 16; from here on there are gaps, for example no 17 and no
// 19.
inline constexpr Real kRealEighteen = static_cast<Real>(18);
inline constexpr Real kRealTwenty = static_cast<Real>(20);
inline constexpr Real kRealTwentyTwo = static_cast<Real>(22);
inline constexpr Real kRealTwentyFour = static_cast<Real>(24);
inline constexpr Real kRealTwentySix = static_cast<Real>(26);
inline constexpr Real kRealTwentyEight = static_cast<Real>(28);
inline constexpr Real kRealThirty = static_cast<Real>(30);
inline constexpr Real kRealThirtyOne = static_cast<Real>(31);
inline constexpr Real kRealThirtyTwo = static_cast<Real>(32);
inline constexpr Real kRealFifty = static_cast<Real>(50);
inline constexpr Real kRealSixty = static_cast<Real>(60);
inline constexpr Real kRealNinety = static_cast<Real>(90);
inline constexpr Real kRealOneHundred = static_cast<Real>(100);
inline constexpr Real kRealOneHundredTwentyEight = static_cast<Real>(128);
inline constexpr Real kRealOneHundredFifty = static_cast<Real>(150);
inline constexpr Real kRealOneHundredEighty = static_cast<Real>(180);
inline constexpr Real kRealTwoHundred = static_cast<Real>(200);
inline constexpr Real kRealTwoHundredFifty = static_cast<Real>(250);
inline constexpr Real kRealTwoHundredFiftySix = static_cast<Real>(256);
inline constexpr Real kRealTwoHundredSeventy = static_cast<Real>(270);
inline constexpr Real kRealThreeHundred = static_cast<Real>(300);
inline constexpr Real kRealFourHundred = static_cast<Real>(400);
inline constexpr Real kRealFiveHundred = static_cast<Real>(500);
inline constexpr Real kRealFiveHundredTwelve = static_cast<Real>(512);
inline constexpr Real kRealSixHundred = static_cast<Real>(600);
inline constexpr Real kRealSevenHundred = static_cast<Real>(700);
inline constexpr Real kRealEightHundred = static_cast<Real>(800);
inline constexpr Real kRealNineHundred = static_cast<Real>(900);
inline constexpr Real kRealOneThousand = static_cast<Real>(1000);
inline constexpr Real kRealOneThousandTwoHundred = static_cast<Real>(1200);
inline constexpr Real kRealTwoThousand = static_cast<Real>(2000);
inline constexpr Real kRealNineThousandNineHundredNinetyNine = static_cast<Real>(9999);
inline constexpr Real kRealTenThousand = static_cast<Real>(10000);

}  // namespace tessera
