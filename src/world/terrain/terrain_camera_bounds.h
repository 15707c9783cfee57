#pragma once
// The camera bounds: a four-corner area inside the terrain's bounds, outside of which no pathing
// kind is allowed; the camera margins around it and the outer margins of the playable area (both
// game constants); and the editor's outline of it. The terrain owns one TerrainCameraBounds and
// forwards to it, passing its bounds to the calls that need them.

#include <array>
#include <cstdint>
#include <memory>

#include "world/world_rect.h"

namespace tessera {

class CameraBoundsDisplay;
class Terrain;
struct Vector3;
struct ViewVolume;

// Four corners (x, y): 0 left bottom, 1 right bottom, 2 left top, 3 right top.
using CameraCorners = std::array<std::array<float, 2>, 4>;
// Whether (x, y) lies in the quad of four corners, edges included.
bool PointInQuad(float x, float y, const CameraCorners& corners);

class TerrainCameraBounds {
  public:
    TerrainCameraBounds();
    TerrainCameraBounds(const TerrainCameraBounds&) = delete;
    TerrainCameraBounds& operator=(const TerrainCameraBounds&) = delete;
    ~TerrainCameraBounds();

    // The outer margins of the playable area (read with the terrain's game constants).
    void ReadOuterMargins();
    const std::array<float, 4>& OuterMargins() const { return outerMargins_; }
    // The corners from the bounds, the outer margins and the camera margins (read afresh); the
    // editor's outline is switched on.
    void Reset(const WorldRect& bounds);
    const CameraCorners& Corners() const { return corners_; }
    // Corner n (0 to 3; any other n reads corner 0).
    const std::array<float, 2>& Corner(int n) const;
    WorldRect Box() const;
    // The corners so many cells {bottom, left, top, right} inside the bounds, then the margins.
    CameraCorners InsetCorners(const WorldRect& bounds, const std::array<std::int32_t, 4>& cells) const;
    // Takes the corners that moved; false, and nothing changes, when none moved.
    bool Set(const CameraCorners& corners);
    bool Contains(const Vector3& point) const;
    // Inside the box widened by the margins.
    bool InMargins(const Vector3& point) const;
    Vector3 Clamp(const Vector3& point) const;
    // The box widened by the margins, clamped to the bounds.
    WorldRect InsetArea(const WorldRect& bounds) const;
    // The corner within a cell of the point moves to it (not when another corner is near as
    // well); true when one moved.
    bool MoveCorner(const Vector3& point);

    // The editor's outline, made on first use while it is on.
    void UpdateDisplay(const Terrain& terrain);
    void RefreshDisplay();
    void UpdateDisplayView(const ViewVolume& view);
    void DrawDisplay();
    const CameraBoundsDisplay* Display() const { return display_.get(); }
    void FreeDisplay();

  private:
    CameraCorners corners_{};
    bool displayOn_ = false;
    std::unique_ptr<CameraBoundsDisplay> display_;
    std::array<float, 4> margins_{};
    std::array<float, 4> outerMargins_{};
};

}  // namespace tessera
