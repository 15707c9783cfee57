#pragma once
// The frame's view volume: the box around the camera's corner points (widened on x and y by the
// view margin), the view-projection matrix and its six clip planes. Terrain chunks, ground decals
// and placed objects are tested against it each frame.

#include <cstdint>

#include "base/matrix4.h"
#include "base/vector3.h"

namespace tessera {

struct ViewVolume {
    Vector3 minimum;
    Vector3 maximum;
    Matrix4 viewProjection;
    // A point (x, y, z) lies inside plane (a, b, c, d) when a x + b y + c z + d is negative.
    Vector4 planes[6];
    // Per plane and axis: 1 when that plane coefficient is negative (the box corner that gives the
    // smallest plane value takes the maximum on that axis).
    std::int32_t cornerSelectors[6][3] = {};
};

// The view margin: twice the world size below, the same on x and y.
inline constexpr float kViewWorldSize = 128.0f;
inline constexpr float kViewMargin = 2.0f * kViewWorldSize;
// The box starts beyond every point.
inline constexpr float kViewBoxStart = 1.0e30f;

// The eight world corners of the device's current view (its view and projection matrices).
void ComputeViewCorners(Vector3 out[8]);
// The box of the points, widened by the margin, with the device's view-projection and its planes.
void BuildViewVolume(const Vector3* points, int count, ViewVolume& out);
// The volume of an axis-aligned box, its six planes facing outwards (a view straight from above, and
// the tests' and benchmarks' views).
ViewVolume BoxViewVolume(const Vector3& minimum, const Vector3& maximum);
// Overlap on x and y only, every comparison strict: boxes that only touch do not overlap.
bool ViewBoxOverlapsRect(const Vector3& boxMin, const Vector3& boxMax, const Vector3& rectMin,
                         const Vector3& rectMax);
bool ViewBoxOverlapsVolume(const Vector3& boxMin, const Vector3& boxMax, const ViewVolume& volume);
// 1 when the box may be visible; 0 when it lies wholly outside one plane (a plane value of zero
// counts as outside).
int ViewVolumeContainsBox(const Vector3& boxMin, const Vector3& boxMax, const ViewVolume& volume);

}  // namespace tessera
