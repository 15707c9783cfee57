#pragma once
// The map editor's rectangular selection on the terrain, kept in pathing cells (four per cell
// side) and shown as an outline on the ground. The terrain makes one in the editor; the editor may
// derive its own to draw it differently.

#include <cstdint>

#include "world/editing/terrain_outline.h"
#include "world/world_rect.h"

namespace tessera {

class Terrain;
struct Vector3;
struct ViewVolume;

// Pathing cells x0..x1, y0..y1, ends included; empty while x1 < x0 or y1 < y0.
struct PathingRect {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = -1;
    std::int32_t y1 = -1;
    bool IsEmpty() const { return x1 < x0 || y1 < y0; }
    friend bool operator==(const PathingRect&, const PathingRect&) = default;
};

class GridSelection {
  public:
    explicit GridSelection(const Terrain& terrain);
    virtual ~GridSelection() = default;
    GridSelection(const GridSelection&) = delete;
    GridSelection& operator=(const GridSelection&) = delete;

    // Kept inside the terrain's pathing grid.
    void SetPathingRect(const PathingRect& rect);
    void SelectBounds();
    // The pathing cells between the two points (either order).
    void SetFromPoints(const Vector3& a, const Vector3& b);
    const PathingRect& GetPathingRect() const { return rect_; }
    // The cells' world area; empty for an empty selection.
    WorldRect GetWorldRect() const;

    // The outline follows the rectangle and the ground again.
    virtual void Refresh();
    virtual void UpdateView(const ViewVolume& view);
    // Pass 0 draws the outline; pass 1 (the overlay pass) draws nothing here.
    virtual void Draw(int pass);
    const TerrainOutline& Outline() const { return outline_; }

  private:
    const Terrain& terrain_;
    PathingRect rect_;
    TerrainOutline outline_;
};

}  // namespace tessera
