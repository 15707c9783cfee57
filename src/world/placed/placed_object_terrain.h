#pragma once
// What placed-object layers ask of the world's terrain: bounds, heights, the pathing flags their
// footprints are written into, ground marks, painted ground textures, height marks, raised
// surfaces, light and visibility. The terrain implements it; a layer without a terrain places its
// objects at the heights it is given, applies no footprints and makes no marks.

#include <cstdint>

#include "world/world_rect.h"

namespace tessera {

// Pathing cell rectangle, ends included.
struct PathingCellBox {
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = -1;
    std::int32_t maxY = -1;

    std::int32_t Width() const { return maxX - minX + 1; }
    std::int32_t Height() const { return maxY - minY + 1; }
};

// The terrain's visibility state of a fully visible point.
inline constexpr int kPointFullyVisible = 4;
// Pathing layer 8 holds the footprint bytes of temporary objects.
inline constexpr int kTemporaryPathingLayer = 8;
inline constexpr int kFootprintMarkLayer = 2;
inline constexpr std::uint8_t kFootprintMarkBit = 64;
inline constexpr int kInvalidatePathing = 32;

class PlacedObjectTerrain {
  public:
    virtual ~PlacedObjectTerrain() = default;

    virtual float MinX() const = 0;
    virtual float MinY() const = 0;
    virtual float MaxX() const = 0;
    virtual float MaxY() const = 0;
    virtual bool IsInsidePlayableArea(float x, float y) const = 0;
    virtual char TilesetLetter() const = 0;
    // Interpolated height at a point; parts select base, level and ramp, deformation (7: all).
    virtual float GetCellHeight(float x, float y, int parts) const = 0;
    // The raised surface under the point: its base height plus its offset there.
    virtual bool FindRaisedSurfaceAt(float x, float y, float& height) const = 0;

    // The pathing grid: its size in cells and the cell of a world point.
    virtual std::int32_t PathingWidth() const = 0;
    virtual std::int32_t PathingHeight() const = 0;
    virtual void WorldToCell(float x, float y, std::int32_t& cellX, std::int32_t& cellY) const = 0;
    // The world position of a pathing cell's corner.
    virtual void CellToWorld(std::int32_t cellX, std::int32_t cellY, float& x, float& y) const = 0;
    virtual void SetPathingLayerBits(int layer, std::int32_t cellX, std::int32_t cellY, std::uint8_t bits,
                                     bool set) = 0;
    virtual void WritePathingLayer8Byte(std::int32_t cellX, std::int32_t cellY, std::uint8_t value) = 0;
    virtual void InvalidateAround(float x, float y, int kind) = 0;

    // Ground marks: an id (or -1) for an image of a size at a position.
    virtual std::int32_t CreateGroundMark(const char* image, float width, float height, float x, float y,
                                          int kind) = 0;
    virtual void RemoveGroundMark(std::int32_t id) = 0;
    virtual void MoveGroundMark(std::int32_t id, float x, float y) = 0;
    virtual void ResizeGroundMark(std::int32_t id, float width, float height) = 0;
    virtual void SetGroundMarkColour(std::int32_t id, std::uint32_t argb) = 0;
    virtual void ShowGroundMark(std::int32_t id, bool shown) = 0;
    virtual void PaintGroundTexture(const char* image, float x, float y, bool erase) = 0;
    // Height marks: a terrain height object over a rectangle; an id or -1.
    virtual std::int32_t CreateHeightMark(const WorldRect& rect, float height) = 0;
    virtual void RemoveHeightMark(std::int32_t id) = 0;
    virtual void SetHeightMarkColour(std::int32_t id, std::uint32_t argb) = 0;

    virtual int GetPointVisibilityState(float x, float y) const = 0;
    // The pathing flags of a selector's layers at a cell (0 while no pathing grid is kept).
    virtual std::uint8_t GetPathingFlags(std::int32_t /*cellX*/, std::int32_t /*cellY*/,
                                         int /*selector*/) const {
        return 0;
    }
    // Whether blight lies under the point (replaceable textures of destructables follow it).
    virtual bool IsBlighted(float /*x*/, float /*y*/) const { return false; }
    // Whether the chunk under the point was seen by the view this frame; the visibility pass skips
    // the objects of unseen chunks.
    virtual bool IsChunkVisibleAt(float /*x*/, float /*y*/) const { return true; }
    // The ground light colour (0xAARRGGBB) at a point.
    virtual std::uint32_t GetGroundLight(float x, float y) const = 0;
};

}  // namespace tessera
