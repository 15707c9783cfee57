#pragma once
// Movement diagnostics the world view draws over the ground (its debug layer): the paths units
// walk, their collision squares, arrows to where they walk and where they face, and the flagged
// cells of the path grid around the view's centre. Each drawing has a bit of the debug draw
// word; the console switches debugpaths and debugbounds set the paths, arrows and cells, and the
// squares. Every line is a flat quad on the ground, in one colour.
//
// The subjects of the unit drawings are the local player's selected units, or
// (kDebugDrawAllUnits) every unit the view drew this frame.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/vector3.h"
#include "object/object_handle.h"
#include "pathing/path_grid.h"
#include "pathing/vector2.h"

namespace tessera {

class Unit;

inline constexpr std::uint32_t kDebugDrawPaths = 0x10;
inline constexpr std::uint32_t kDebugDrawWalkArrows = 0x20;
inline constexpr std::uint32_t kDebugDrawPathingCells = 0x80;
inline constexpr std::uint32_t kDebugDrawFacing = 0x100;
inline constexpr std::uint32_t kDebugDrawCollision = 0x200;
inline constexpr std::uint32_t kDebugDrawAllUnits = 0x1000;

// The word set here, with the bits of the console switches that are on.
std::uint32_t GetDebugDrawFlags();
void SetDebugDrawFlags(std::uint32_t flags);

// Where the drawings go; the world view binds it to the device.
class DebugOverlayOutput {
  public:
    // A quad of the given half width from one world point to another, lifted by height above the
    // ground under each end.
    virtual void DrawGroundLine(const Vector2& from, const Vector2& to, float halfWidth, float height,
                                std::uint32_t colour) = 0;
    // A number standing on the ground at a world point for a moment.
    virtual void DrawGroundNumber(const Vector2& at, std::uint32_t number, float height,
                                  std::uint32_t colour) = 0;

  protected:
    ~DebugOverlayOutput() = default;
};

// The path grid's flagged cells: each cell of the region whose path flags are not 0 shows them
// as a number at its centre, in one colour when the marker of that number stands for a point of
// the grid and another when not; a line joins the cell to the marker's point. The numbers and
// the lines are gathered again every kRebuildFrames frames (the numbers show on those frames)
// and the lines are drawn every frame.
class PathingCellOverlay {
  public:
    static constexpr int kRebuildFrames = 10;
    static constexpr std::uint32_t kLinkedColour = 0xFF40FF40u;
    static constexpr std::uint32_t kPlainColour = 0xFFFFFFFFu;

    void Draw(const PathGrid& grid, const CellRect& region, DebugOverlayOutput& out);
    // The next Draw gathers anew.
    void Reset() {
        links_.clear();
        countdown_ = 0;
    }
    // The lines of the last gathering (world points: cell centre, marker point).
    const std::vector<std::pair<Vector2, Vector2>>& links() const { return links_; }

  private:
    std::vector<std::pair<Vector2, Vector2>> links_;
    int countdown_ = 0;
};
// The world view's; kept between frames.
PathingCellOverlay& GetPathingCellOverlay();
// The cells within kPathingCellReach cells of a world point, clipped to the grid.
inline constexpr std::int32_t kPathingCellReach = 12;
CellRect PathingCellRegion(const PathGrid& grid, const Vector2& worldCentre);

// The drawings of one unit, by the flags.
void DrawUnitDebugOverlays(const Unit& unit, std::uint32_t flags, DebugOverlayOutput& out);
// The debug layer of one frame: the subjects picked by the flags, each drawn, and the path grid's
// cells around the view's centre (a world point). Nothing without a drawing bit.
void DrawDebugOverlays(std::uint32_t flags, std::span<const ObjectHandle> drawnUnits,
                       const Vector2& viewCentre, DebugOverlayOutput& out);

// The world view's binding: quads through the device, on the ground's height.
DebugOverlayOutput& GetDeviceDebugOverlayOutput();

}  // namespace tessera
