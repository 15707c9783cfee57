/*
 * Computes planes and surface axes from three points by chaining cross products and normalisation,
 * and clamps tilt values. A degenerate triangle yields a zero normal, which passes through the
 * later steps as zeros instead of dividing by zero.
 */
#include "base/vector_routines.h"

#include <algorithm>

#include "base/real_math.h"

namespace tessera {
namespace {

Vector3 Subtract(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// A negative limit clamps to 0 rather than making an empty range.
Real ClampSymmetric(const Real value, const Real limit) {
    const Real bound = std::max(limit, Real{0});
    return std::clamp(value, -bound, bound);
}

}  // namespace

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Real Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Normalize(const Vector3& v) {
    const Real length = RealSqrt(Dot(v, v));
    if (length <= Real{0}) return {};
    return {v.x / length, v.y / length, v.z / length};
}

Plane PlaneFromPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    Plane plane;
    // The order of the points picks the side: swapping p1 and p2 flips the normal and the sign of
    // the distance.
    plane.normal = Normalize(Cross(Subtract(p1, p0), Subtract(p2, p0)));
    plane.distance = -Dot(plane.normal, p0);
    return plane;
}

SurfaceAxes SurfaceFrame(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Real angle) {
    SurfaceAxes axes;
    axes.normal = PlaneFromPoints(p0, p1, p2).normal;
    const Vector3 heading{RealCos(angle), RealSin(angle), 0};
    const Vector3 side = Cross(axes.normal, heading);
    axes.second = Normalize(side);
    // Crossing back with the normal lays the heading into the surface. On the slope z = x with
    // heading x, side is (0, 0.707, 0) and first becomes (0.707, 0, 0.707).
    axes.first = Normalize(Cross(side, axes.normal));
    return axes;
}

void ClampSecondAndThird(Vector3& values, const Real limit2, const Real limit3) {
    values.y = ClampSymmetric(values.y, limit2);
    values.z = ClampSymmetric(values.z, limit3);
}

}  // namespace tessera
