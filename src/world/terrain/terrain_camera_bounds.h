#pragma once
// The camera bounds: a four-corner area inside the terrain's bounds, outside of which no pathing
// kind is allowed; the camera margins around it and the outer margins of the playable area (both
// game constants); and the editor's outline of it. The terrain owns one TerrainCameraBounds
// (Terrain::CameraBounds()), which reads the bounds of the terrain it belongs to.

#include <array>
#include <cstdint>
#include <memory>

#include "world/world_rect.h"

namespace tessera {

class CameraBoundsDisplay;
class Terrain;
struct TerrainCellRect;
struct Vector3;
struct ViewVolume;

// Four corners (x, y): 0 left bottom, 1 right bottom, 2 left top, 3 right top.
using CameraCorners = std::array<std::array<float, 2>, 4>;
// Whether (x, y) lies in the quad of four corners, edges included.
bool PointInQuad(float x, float y, const CameraCorners& corners);

class TerrainCameraBounds {
  public:
    explicit TerrainCameraBounds(Terrain& terrain);
    TerrainCameraBounds(const TerrainCameraBounds&) = delete;
    TerrainCameraBounds& operator=(const TerrainCameraBounds&) = delete;
    ~TerrainCameraBounds();

    // The outer margins of the playable area (read with the terrain's game constants).
    void ReadOuterMargins();
    const std::array<float, 4>& OuterMargins() const { return outerMargins_; }
    // The camera bounds from the bounds, the outer margins and the camera margins (read afresh);
    // the editor's outlines follow.
    void ResetCameraBounds();
    const CameraCorners& CameraBounds() const { return corners_; }
    // Corner n (0 to 3; any other n reads corner 0).
    const std::array<float, 2>& GetCameraBoundsCorner(int n) const;
    WorldRect GetCameraBoundsBox() const;
    // The camera bounds so many cells {bottom, left, top, right} inside the bounds, then the
    // margins; as SetCameraBounds.
    bool SetCameraBoundsInset(const std::array<std::int32_t, 4>& cells, bool markModified);
    // Takes the corners that moved: the display, the outside marks and the pathing follow, and
    // true is returned; false, and nothing happens, when none moved.
    bool SetCameraBounds(const CameraCorners& corners, bool markModified);
    bool SetCameraBoundsRect(const WorldRect& box, bool markModified);
    bool IsInCameraBounds(const Vector3& point) const;
    // Inside the camera bounds' box widened by the margins.
    bool IsInMarginBounds(const Vector3& point) const;
    Vector3 ClampToCameraBounds(const Vector3& point) const;
    // Whether all (or any) of the cell's four corners lie in the camera bounds.
    bool IsCellInCameraBounds(std::int32_t col, std::int32_t row, bool all) const;
    // The camera bounds widened by the margins, clamped, in grid points.
    TerrainCellRect GetInsetBounds() const;
    void MarkOutsideCells();
    // The editor drags the corner within a cell of the point to the point (not when another corner
    // is near as well).
    void MoveCameraBoundsCorner(const Vector3& point);

    // The editor's outline of the camera bounds (made on first use while it is on).
    void UpdateBoundsDisplay();
    void RefreshBoundsDisplay();
    void UpdateBoundsDisplayView(const ViewVolume& view);
    void DrawBoundsDisplay();
    const CameraBoundsDisplay* BoundsDisplay() const { return display_.get(); }
    void FreeDisplay();

  private:
    // The display, the outside marks and the pathing follow moved corners.
    void BoundsChanged();
    // Takes the corners that moved; false, and nothing changes, when none moved.
    bool SetCorners(const CameraCorners& corners);
    // The box widened by the margins, clamped to the bounds.
    WorldRect InsetArea(const WorldRect& bounds) const;

    Terrain& terrain_;
    CameraCorners corners_{};
    bool displayOn_ = false;
    std::unique_ptr<CameraBoundsDisplay> display_;
    std::array<float, 4> margins_{};
    std::array<float, 4> outerMargins_{};
};

}  // namespace tessera
