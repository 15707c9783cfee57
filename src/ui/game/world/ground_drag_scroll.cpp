#include "ui/game/world/ground_drag_scroll.h"

#include <cmath>

#include "ui/game/world/game_camera.h"

namespace tessera {
namespace {

// Below this height difference between the near and the far point the view ray counts as
// parallel to the ground: it meets the grab plane nowhere near the view.
constexpr float kParallelEpsilon = 1e-4f;

Vector3 Lerp(const Vector3& a, const Vector3& b, const float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

bool GroundDragScroll::PointUnderCursor(const Corners& c, const float fx, const float fy, const float h,
                                        Vector3& out) {
    const Vector3 nearPoint = Lerp(Lerp(c[0], c[1], fy), Lerp(c[3], c[2], fy), fx);
    const Vector3 farPoint = Lerp(Lerp(c[4], c[5], fy), Lerp(c[7], c[6], fy), fx);
    const float rise = farPoint.z - nearPoint.z;
    if (std::fabs(rise) < kParallelEpsilon) return false;
    const float r = (h - nearPoint.z) / rise;
    out = {nearPoint.x + (farPoint.x - nearPoint.x) * r, nearPoint.y + (farPoint.y - nearPoint.y) * r, h};
    return true;
}

void GroundDragScroll::Begin(const Corners& corners, const Vector3& cameraTarget, const float fx, const float fy,
                             const float height) {
    End();
    corners_ = corners;
    startTarget_ = cameraTarget;
    Vector3 grab{cameraTarget.x, cameraTarget.y, height};
    PointUnderCursor(corners_, fx, fy, height, grab);
    grabPoint_ = grab;
    dragging_ = true;
    moved_ = false;
}

bool GroundDragScroll::End() {
    const bool was = dragging_;
    dragging_ = false;
    moved_ = false;
    return was;
}

void GroundDragScroll::MarkMoved() {
    if (dragging_) moved_ = true;
}

bool GroundDragScroll::Update(GameCamera& camera, const float fx, const float fy) {
    if (!dragging_) return false;
    if (!moved_) return true;
    moved_ = false;
    Vector3 point;
    // Along the horizon the ray meets the grabbed height nowhere: the camera stays.
    if (!PointUnderCursor(corners_, fx, fy, grabPoint_.z, point)) return true;
    const Vector3 wanted{startTarget_.x - (point.x - grabPoint_.x), startTarget_.y - (point.y - grabPoint_.y),
                         startTarget_.z - (point.z - grabPoint_.z)};
    const Vector3 bounded = camera.ClampToBounds(wanted);
    camera.JumpTo(bounded.x, bounded.y);
    grabPoint_ = point;
    startTarget_ = bounded;
    return true;
}

}  // namespace tessera
