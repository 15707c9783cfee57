/*
 * Turns the camera's current matrices, or a plain axis-aligned box, into a volume that other boxes
 * can be tested against cheaply. The corner points feed the bounding box, while the clip planes
 * come from the device's view-projection matrix, so both should be taken under the same camera.
 * Two tests read the result: a rectangle overlap on x and y, and a stricter check against the six
 * planes.
 */
#include "world/view/view_volume.h"

#include <algorithm>
#include <cmath>

#include "gfx/device_facade.h"
#include "gfx/view_matrices.h"

namespace tessera {

void ComputeViewCorners(Vector3 out[8]) {
    ComputeFrustumPoints(GetViewMatrix(), GetProjectionMatrix(), out);
}

void BuildViewVolume(const Vector3* points, const int count, ViewVolume& out) {
    // The inverted start lets the first point replace both ends. With a count of zero the box
    // stays inverted, and the overlap test then fails for ordinary boxes.
    out.minimum = {kViewBoxStart, kViewBoxStart, kViewBoxStart};
    out.maximum = {-kViewBoxStart, -kViewBoxStart, -kViewBoxStart};
    for (int i = 0; i < count; ++i) {
        const Vector3& p = points[i];
        out.minimum = {std::min(out.minimum.x, p.x), std::min(out.minimum.y, p.y),
                       std::min(out.minimum.z, p.z)};
        out.maximum = {std::max(out.maximum.x, p.x), std::max(out.maximum.y, p.y),
                       std::max(out.maximum.z, p.z)};
    }
    // Only x and y grow, z stays exact: points spanning x 100 to 900 give -156 to 1156 with the
    // margin of 256. The planes are not widened.
    out.minimum.x -= kViewMargin;
    out.minimum.y -= kViewMargin;
    out.maximum.x += kViewMargin;
    out.maximum.y += kViewMargin;
    out.viewProjection = GetViewProjectionMatrix();
    ExtractFrustumPlanes(out.viewProjection, out.planes);
    for (int i = 0; i < 6; ++i) {
        // Chosen once per volume so that each box test evaluates one corner per plane instead of
        // eight. These must be refilled whenever the planes change.
        out.cornerSelectors[i][0] = out.planes[i].x < 0.0f ? 1 : 0;
        out.cornerSelectors[i][1] = out.planes[i].y < 0.0f ? 1 : 0;
        out.cornerSelectors[i][2] = out.planes[i].z < 0.0f ? 1 : 0;
    }
}

bool ViewBoxOverlapsRect(const Vector3& boxMin, const Vector3& boxMax, const Vector3& rectMin,
                         const Vector3& rectMax) {
    return boxMin.x < rectMax.x && boxMin.y < rectMax.y && boxMax.x > rectMin.x && boxMax.y > rectMin.y;
}

bool ViewBoxOverlapsVolume(const Vector3& boxMin, const Vector3& boxMax, const ViewVolume& volume) {
    return ViewBoxOverlapsRect(boxMin, boxMax, volume.minimum, volume.maximum);
}

int ViewVolumeContainsBox(const Vector3& boxMin, const Vector3& boxMax, const ViewVolume& volume) {
    for (int i = 0; i < 6; ++i) {
        const Vector4& plane = volume.planes[i];
        const std::int32_t* const selector = volume.cornerSelectors[i];
        const float x = selector[0] != 0 ? boxMax.x : boxMin.x;
        const float y = selector[1] != 0 ? boxMax.y : boxMin.y;
        const float z = selector[2] != 0 ? boxMax.z : boxMin.z;
        // This is the smallest value the box reaches on the plane, so if it is not negative no
        // corner is inside. For plane (1, 0, 0, -10), a box from x 12 to 14 gives 12 - 10 = 2 and
        // is rejected.
        const float value = plane.x * x + plane.y * y + plane.z * z + plane.w;
        // Zero (of either sign bit clear) and above is outside.
        if (!std::signbit(value)) return 0;
    }
    // Passing every plane does not prove visibility: a box near an edge of the volume can straddle
    // planes and still miss it.
    return 1;
}

ViewVolume BoxViewVolume(const Vector3& minimum, const Vector3& maximum) {
    ViewVolume view;
    view.minimum = minimum;
    view.maximum = maximum;
    // Each pair bounds one axis with normals pointing outwards. With minimum.x 10, the first plane
    // gives -5 at x 15 (inside) and 5 at x 5 (outside).
    const Vector4 planes[6] = {{-1, 0, 0, minimum.x}, {1, 0, 0, -maximum.x}, {0, -1, 0, minimum.y},
                               {0, 1, 0, -maximum.y}, {0, 0, -1, minimum.z}, {0, 0, 1, -maximum.z}};
    for (int i = 0; i < 6; ++i) {
        view.planes[i] = planes[i];
        view.cornerSelectors[i][0] = planes[i].x < 0 ? 1 : 0;
        view.cornerSelectors[i][1] = planes[i].y < 0 ? 1 : 0;
        view.cornerSelectors[i][2] = planes[i].z < 0 ? 1 : 0;
    }
    return view;
}

}  // namespace tessera
