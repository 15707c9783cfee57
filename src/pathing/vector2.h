/*
 * Plain pair of coordinates that starts at (0, 0), with arithmetic as static functions that return
 * new values.
 */
#pragma once

#include "base/real.h"
#include "base/vector3.h"

namespace tessera {

// Two Reals: a world or grid point, a velocity, a difference of points.
struct Vector2 {
    Real x = 0;
    Real y = 0;

    static Vector2 Splat(Real v) { return {v, v}; }
    static Vector2 FromComponents(Real x, Real y) { return {x, y}; }
    static Vector2 Add(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    static Vector2 Subtract(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    // Component by component, not a dot product: (2, 3) and (4, 5) give (8, 15).
    static Vector2 Multiply(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Scale(const Vector2& a, Real s) { return {a.x * s, a.y * s}; }
    Real LengthSquared() const { return x * x + y * y; }

    // Exact comparison of both components, without a tolerance.
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

}  // namespace tessera
