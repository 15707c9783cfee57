#pragma once
// A few vector routines of the world and terrain code: the plane through three points, the frame
// that tilts a placed object onto the ground, and the clamp of an object's tilt values.

#include "base/real.h"
#include "base/vector3.h"

namespace tessera {

// Points p with normal . p + distance = 0.
struct Plane {
    Vector3 normal;
    Real distance = 0;
};

// The three axes of a surface frame: first and second lie in the surface, normal stands on it.
struct SurfaceAxes {
    Vector3 first;
    Vector3 second;
    Vector3 normal;
};

Vector3 Cross(const Vector3& a, const Vector3& b);
Real Dot(const Vector3& a, const Vector3& b);
// The unit vector of v; the zero vector stays zero.
Vector3 Normalize(const Vector3& v);

// n = normalise((p1 - p0) x (p2 - p0)); the plane is {n, -n . p0}. Three points on a line give the
// zero normal and distance 0.
Plane PlaneFromPoints(const Vector3& p0, const Vector3& p1, const Vector3& p2);

// n = the plane normal of the points, h = (cos angle, sin angle, 0); second = normalise(n x h),
// first = normalise((n x h) x n). A degenerate triangle gives zero axes.
SurfaceAxes SurfaceFrame(const Vector3& p0, const Vector3& p1, const Vector3& p2, Real angle);

// The object's three values as its accessors give them (the world layer reads and writes them):
// the second is clamped to [-limit2, limit2], the third to [-limit3, limit3]; the first is kept.
void ClampSecondAndThird(Vector3& values, Real limit2, Real limit3);

}  // namespace tessera
