#pragma once
// Dragging the ground: the ground point grabbed under the cursor stays under it while the
// camera follows the drag. The view volume of the drag's start is kept for the whole drag, so
// that the camera's own movement does not feed back into it; the camera moves at most once a
// frame, and only after the pointer moved.

#include <array>

#include "base/vector3.h"

namespace tessera {

class GameCamera;

class GroundDragScroll {
  public:
    // The eight points of a view volume, near corners first, as the world view keeps them.
    using Corners = std::array<Vector3, 8>;

    // The ground point at height h under the cursor at the fractions (fx, fy) across the view;
    // false, with out untouched, when the view ray there runs parallel to the ground.
    static bool PointUnderCursor(const Corners& corners, float fx, float fy, float h, Vector3& out);

    // Grabs the ground at the height under the cursor; a running drag ends first.
    void Begin(const Corners& corners, const Vector3& cameraTarget, float fx, float fy, float height);
    // True when a drag was running.
    bool End();
    void MarkMoved();
    // Moves the camera so that the grabbed point is under the cursor again; false when no drag
    // runs.
    bool Update(GameCamera& camera, float fx, float fy);
    bool IsDragging() const { return dragging_; }
    const Vector3& grabPoint() const { return grabPoint_; }

  private:
    Corners corners_{};
    Vector3 startTarget_;
    Vector3 grabPoint_;
    bool dragging_ = false;
    bool moved_ = false;
};

}  // namespace tessera
