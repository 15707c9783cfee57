/*
 * Runs the vector routines over tables of worked cases: planes through triangles, surface frames
 * for several headings, and tilt clamping. Each row carries its expected result, and the plane and
 * frame rows also carry a name that is printed on failure. Both geometry tables include points on
 * a line, which must give zeros.
 */
#include "base/vector_routines.h"

#include <gtest/gtest.h>

#include "base/real_math.h"

namespace tessera {
namespace {

// Compares with a tolerance, as square roots and trigonometry round in single precision.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(VectorRoutinesTest, PlanesThroughKnownTriangles) {
    struct Case {
        const char* what;
        Vector3 p0, p1, p2;
        Vector3 normal;
        Real distance;
    };
    // Each non-zero component of a unit vector at 45 degrees, about 0.707.
    const Real s = 1.0f / RealSqrt(2.0f);
    // For the wall, the edges (0, 1, 0) and (0, 0, 1) cross to (1, 0, 0), and minus its dot
    // product with (3, 0, 0) gives the distance -3.
    const Case cases[] = {
        {"ground at height 5", {0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {0, 0, 1}, -5},
        {"the same, wound the other way", {0, 0, 5}, {0, 1, 5}, {1, 0, 5}, {0, 0, -1}, 5},
        {"a wall x = 3", {3, 0, 0}, {3, 1, 0}, {3, 0, 1}, {1, 0, 0}, -3},
        {"a slope z = x", {0, 0, 0}, {0, 1, 0}, {1, 0, 1}, {s, 0, -s}, 0},
        {"points on a line", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        const Plane plane = PlaneFromPoints(c.p0, c.p1, c.p2);
        ExpectNear(plane.normal, c.normal, c.what);
        EXPECT_NEAR(plane.distance, c.distance, 1e-5f) << c.what;
    }
}

TEST(VectorRoutinesTest, SurfaceFramesFollowTheGroundAndTheHeading) {
    struct Case {
        const char* what;
        Vector3 p0, p1, p2;
        Real angle;
        Vector3 first, second, normal;
    };
    const Real s = 1.0f / RealSqrt(2.0f);
    const Case cases[] = {
        {"flat ground, heading x", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"flat ground, heading y",
         {0, 0, 0},
         {1, 0, 0},
         {0, 1, 0},
         kRealPi / 2,
         {0, 1, 0},
         {-1, 0, 0},
         {0, 0, 1}},
        // A slope rising along x: the first axis climbs with it, the second stays level.
        {"slope z = x, heading x", {0, 0, 0}, {1, 0, 1}, {0, 1, 0}, 0, {s, 0, s}, {0, 1, 0}, {-s, 0, s}},
        {"degenerate", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const SurfaceAxes axes = SurfaceFrame(c.p0, c.p1, c.p2, c.angle);
        ExpectNear(axes.first, c.first, c.what);
        ExpectNear(axes.second, c.second, c.what);
        ExpectNear(axes.normal, c.normal, c.what);
    }
}

TEST(VectorRoutinesTest, ClampSecondAndThirdKeepsTheFirst) {
    struct Case {
        Vector3 values;
        Real limit2;
        Real limit3;
        Vector3 expected;
    };
    // The last row has limits 0 and -1: a negative limit acts as 0, so both values end at 0.
    const Case cases[] = {
        {{9, 0.5f, -0.2f}, 1, 1, {9, 0.5f, -0.2f}},
        {{-9, 3, -4}, 1, 2, {-9, 1, -2}},
        {{0, -3, 4}, 1, 2, {0, -1, 2}},
        {{1, 3, 4}, 0, -1, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The clamp edits its argument in place, so it works on a copy of the constant row.
        Vector3 values = c.values;
        ClampSecondAndThird(values, c.limit2, c.limit3);
        // Exact equality holds here because clamping returns either the value itself or a bound,
        // with no arithmetic.
        EXPECT_EQ(values, c.expected);
    }
}

}  // namespace
}  // namespace tessera
