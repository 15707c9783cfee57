#pragma once
// The precomputed heights of the terrain: four height layers (the cells' mean corner heights, then
// three halvings, for the coarse height queries) and the surface grid (per pathing cell the highest
// of ground and water, spread and halved as the game constants ask).
//
// The terrain owns one TerrainHeightGrids and forwards to it under its own operation names; the
// grids are made from the grid points of the terrain passed to the builders.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/vector3.h"

namespace tessera {

class Terrain;
struct WorldRect;

// A grid of heights, one per cell, each standing for the centre of its cell.
struct HeightGrid {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    float cellSizeX = 0.0f;
    float cellSizeY = 0.0f;
    std::vector<float> values;
};

class TerrainHeightGrids {
  public:
    // Bilinear between the cell centres; the nearest sample alone before the first centre and past
    // the last pair; 0 for an empty grid.
    static float Sample(const HeightGrid& grid, const WorldRect& bounds, const Vector3& point);
    // Layer n (0 to 3); 0 for any other n.
    float LayerHeight(const WorldRect& bounds, const Vector3& point, int n) const {
        if (n < 0 || static_cast<std::size_t>(n) >= layers_.size()) return 0.0f;
        return Sample(layers_[static_cast<std::size_t>(n)], bounds, point);
    }
    float SurfaceHeight(const WorldRect& bounds, const Vector3& point) const {
        return Sample(surface_, bounds, point);
    }
    void BuildLayers(const Terrain& terrain, int levels);
    void BuildSurface(const Terrain& terrain);
    void RaiseSurfaceArea(const Terrain& terrain, const WorldRect& area, float offset);
    void SpreadSurface();
    void Clear() {
        layers_.clear();
        surface_ = HeightGrid{};
    }
    const std::vector<HeightGrid>& Layers() const { return layers_; }
    const HeightGrid& Surface() const { return surface_; }
    std::uint64_t MemoryBytes() const;

  private:
    std::vector<HeightGrid> layers_;
    HeightGrid surface_;
};

}  // namespace tessera
