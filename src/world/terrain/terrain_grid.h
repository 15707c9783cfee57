#pragma once
// The terrain's grid: Width() x Height() cells, their (Width() + 1) x (Height() + 1) points row by
// row, the world rectangle they cover, and the chunks of 4 x 4 cells that group them for drawing,
// marking and picking. It owns those arrays and answers where a world point falls; what a point
// holds and how chunks are built is the terrain's (terrain.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/real.h"
#include "base/vector3.h"
#include "model/model.h"
#include "model/terrain_model.h"
#include "world/terrain/terrain_cell.h"
#include "world/terrain/terrain_water.h"
#include "world/world_rect.h"

namespace tessera {

// A rectangle of grid points or cells, ends included.
struct TerrainCellRect {
    std::int32_t minRow = 0;
    std::int32_t minCol = 0;
    std::int32_t maxRow = -1;
    std::int32_t maxCol = -1;
    friend bool operator==(const TerrainCellRect&, const TerrainCellRect&) = default;
};

// Cells [col0, col1) x [row0, row1) of a chunk.
struct ChunkCellRange {
    std::int32_t col0 = 0;
    std::int32_t row0 = 0;
    std::int32_t col1 = 0;
    std::int32_t row1 = 0;
};

// One drawn layer of a chunk's ground: a tile's texture over some of the chunk's squares.
struct GroundLayer {
    // Draw order key (the tile index); kSkippedLayerKey is never drawn.
    std::uint8_t key = 240;
    // Render cache slot of the layer's mesh; -1 none.
    std::int32_t slot = -1;
    TextureRef texture;
    // The chunk's squares the layer covers (x - x0 + (y - y0) x chunk width), in mesh order.
    std::vector<std::int32_t> squares;
};

// A small model drawn in place of flat ground: a cliff piece over one cliff square, a ramp over
// its squares, or a terrain-shaping doodad.
struct TerrainPiece {
    enum Kind : std::int32_t { kCliff = 0, kRamp = 1, kShaping = 2 };
    std::int32_t row0 = 0;
    std::int32_t col0 = 0;
    std::int32_t row1 = 0;
    std::int32_t col1 = 0;
    std::int32_t kind = kCliff;
    std::vector<TerrainModelMesh> meshes;
    std::int32_t doodadIndex = -1;
};

struct TerrainChunk {
    TerrainChunk();
    TerrainChunk(TerrainChunk&&) noexcept;
    TerrainChunk& operator=(TerrainChunk&&) noexcept;
    ~TerrainChunk();

    // min = (origin - 128, origin - 128, lowest), max = (origin + 640, origin + 640, highest).
    void GetBounds(Vector3& minimum, Vector3& maximum) const;
    void GetBoundingSphere(Vector3& centre, float& sphereRadius) const;

    // Render cache slot of the whole ground mesh (every triangle, for picking); -1 none.
    std::int32_t slot = -1;
    std::vector<GroundLayer> groundLayers;
    GroundLayer overlayLayer;
    std::int32_t column = 0;
    std::int32_t row = 0;
    float originX = 0.0f;
    float originY = 0.0f;
    float lowest = 0.0f;
    float highest = 0.0f;
    float radius = 0.0f;
    std::uint16_t changeMask = 0;
    std::uint8_t state = 0;
    std::uint32_t lastSeen = 0;
    std::vector<TerrainPiece> pieces;
    // Built when first drawn, dropped whenever the cells under it change.
    ModelRef pathingOverlay;
    // One mesh per water type, in type order, while the chunk's geometry is built.
    std::vector<WaterMesh> waterMeshes;
    // The cells' shading targets must be asked of the visibility source again.
    bool shadingTargetsStale = true;
    // The shading clock when the chunk's levels last moved.
    float shadingTime = 0.0f;
    // The ground mesh's coordinates in the chunk's shadow texture (one per vertex), and the
    // triangles of its flat squares.
    std::vector<TexCoord2> shadowTexCoords;
    std::vector<std::uint16_t> shadowIndices;
};

class TerrainGrid {
  public:
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::int32_t PointsPerRow() const { return width_ + 1; }
    // The number of the point at column x, row y.
    std::int32_t PointOf(std::int32_t x, std::int32_t y) const { return x + y * (width_ + 1); }
    std::size_t CellCount() const { return cells_.size(); }
    bool Empty() const { return cells_.empty(); }
    // Takes points of a grid of width x height cells; (width + 1) x (height + 1) of them.
    void Assign(std::int32_t width, std::int32_t height, std::vector<TerrainCell> points);
    // Default points for a grid of width x height cells.
    void Allocate(std::int32_t width, std::int32_t height);
    // Frees the points and the chunks' storage; the bounds become empty.
    void Clear();

    std::vector<TerrainCell>& Cells() { return cells_; }
    const std::vector<TerrainCell>& Cells() const { return cells_; }
    std::vector<TerrainChunk>& Chunks() { return chunks_; }
    const std::vector<TerrainChunk>& Chunks() const { return chunks_; }
    const WorldRect& Bounds() const { return bounds_; }
    void SetBounds(const WorldRect& bounds) { bounds_ = bounds; }
    // The bounds from the first and the last point (empty without points).
    void SetBoundsFromCells();
    // The bounds as the simulation makes them: Real(65536 + 128 x index) + Real(-98304).
    void GetBoundsReal(Real out[4]) const;
    Vector3 GetCentre() const;

    bool InGrid(std::int32_t col, std::int32_t row) const {
        return static_cast<std::uint32_t>(col) <= static_cast<std::uint32_t>(width_) &&
               static_cast<std::uint32_t>(row) <= static_cast<std::uint32_t>(height_) && !cells_.empty();
    }
    // Null outside the grid. Inline: every height and pathing query asks them.
    TerrainCell* GetCellAt(std::int32_t col, std::int32_t row) {
        if (!InGrid(col, row)) return nullptr;
        return &cells_[static_cast<std::size_t>(col) +
                       static_cast<std::size_t>(row) * static_cast<std::size_t>(width_ + 1)];
    }
    const TerrainCell* GetCellAt(std::int32_t col, std::int32_t row) const {
        if (!InGrid(col, row)) return nullptr;
        return &cells_[static_cast<std::size_t>(col) +
                       static_cast<std::size_t>(row) * static_cast<std::size_t>(width_ + 1)];
    }
    TerrainCell* CellAt(std::int32_t point) {
        if (point < 0 || static_cast<std::size_t>(point) >= cells_.size()) return nullptr;
        return &cells_[static_cast<std::size_t>(point)];
    }
    const TerrainCell* CellAt(std::int32_t point) const { return const_cast<TerrainGrid*>(this)->CellAt(point); }
    // The nearest grid point's number (-1 outside), by rounding or by truncating.
    std::int32_t GetNearestCellIndex(const Vector3& point) const;
    std::int32_t GetCellIndexAt(const Vector3& point) const;
    // The chunk under the point, clamped into the chunk grid; -1 without chunks.
    std::int32_t GetChunkIndexAt(const Vector3& point) const;
    TerrainChunk* GetChunkAtCell(std::int32_t col, std::int32_t row);
    ChunkCellRange GetChunkCellRange(const TerrainChunk& chunk) const;
    // Grid points of a world area, each side rounded to the nearest point and clamped.
    TerrainCellRect GetCellRectOfArea(const WorldRect& area) const;
    // Appends (once each) the chunks under the corners of the square of n cells around the point.
    void CollectChunksAroundCell(std::int32_t point, std::vector<TerrainChunk*>& list, int n);
    // Pointers to the 3 x 3 points around (col, row), column-major from (col - 1, row - 1), null
    // outside the grid.
    void GetNeighbourCells(std::int32_t col, std::int32_t row, const TerrainCell* out[9]) const;
    // The grid points a brush of size cells covers around the point nearest position, columns
    // outer and rows inner, each with its distance from the centre in brush radii; a round brush
    // leaves out those beyond 1. False (and nothing) off the grid.
    struct BrushPoint {
        std::int32_t col = 0;
        std::int32_t row = 0;
        float distance = 0.0f;
    };
    bool CollectBrushPoints(const Vector3& position, int size, bool round,
                            std::vector<BrushPoint>& out) const;
    std::int32_t ChunkColumns() const { return width_ > 0 ? (width_ - 1) / world_names::kChunkCells + 1 : 0; }
    std::int32_t ChunkRows() const { return height_ > 0 ? (height_ - 1) / world_names::kChunkCells + 1 : 0; }

  private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    WorldRect bounds_;
    std::vector<TerrainCell> cells_;
    std::vector<TerrainChunk> chunks_;
};

}  // namespace tessera
