/*
 * Lets placed-object code work against the PlacedObjectTerrain interface while a real Terrain does
 * the work. Bounds, heights, pathing, blight and chunk queries are forwarded in the source file;
 * marks, painting, point visibility and light are answered inline with fixed values.
 */
#pragma once
// The world's terrain as its placed-object layers see it: bounds, heights, the pathing grid (kept
// only in the editor), blight and chunk visibility. Ground marks, height marks and lighting come
// with the ground decal and shading code; until then objects get none and full light.

#include "world/placed/placed_object_terrain.h"

namespace tessera {

// A forward declaration is enough because the class holds only a reference; the source file
// includes the full type.
class Terrain;

class PlacedTerrainAdapter final : public PlacedObjectTerrain {
  public:
    explicit PlacedTerrainAdapter(Terrain& terrain) : terrain_(terrain) {}

    float MinX() const override;
    float MinY() const override;
    float MaxX() const override;
    float MaxY() const override;
    bool IsInsidePlayableArea(float x, float y) const override;
    char TilesetLetter() const override;
    float GetCellHeight(float x, float y, int parts) const override;
    bool FindRaisedSurfaceAt(float x, float y, float& height) const override;
    std::int32_t PathingWidth() const override;
    std::int32_t PathingHeight() const override;
    void WorldToCell(float x, float y, std::int32_t& cellX, std::int32_t& cellY) const override;
    void CellToWorld(std::int32_t cellX, std::int32_t cellY, float& x, float& y) const override;
    void SetPathingLayerBits(int layer, std::int32_t cellX, std::int32_t cellY, std::uint8_t bits,
                             bool set) override;
    void WritePathingLayer8Byte(std::int32_t cellX, std::int32_t cellY, std::uint8_t value) override;
    void InvalidateAround(float x, float y, int kind) override;
    // Creating a mark reports kNoMarkId and the other mark calls do nothing, so a caller can hand
    // the id back to move, show or remove it without a check.
    std::int32_t CreateGroundMark(const char*, float, float, float, float, int) override { return kNoMarkId; }
    void RemoveGroundMark(std::int32_t) override {}
    void MoveGroundMark(std::int32_t, float, float) override {}
    void ResizeGroundMark(std::int32_t, float, float) override {}
    void SetGroundMarkColour(std::int32_t, std::uint32_t) override {}
    void ShowGroundMark(std::int32_t, bool) override {}
    void PaintGroundTexture(const char*, float, float, bool) override {}
    std::int32_t CreateHeightMark(const WorldRect&, float) override { return kNoMarkId; }
    void RemoveHeightMark(std::int32_t) override {}
    void SetHeightMarkColour(std::int32_t, std::uint32_t) override {}
    int GetPointVisibilityState(float, float) const override { return kPointFullyVisible; }
    // All four bytes are 255, so multiplying a colour by this light leaves it unchanged.
    std::uint32_t GetGroundLight(float, float) const override { return 0xFFFFFFFFu; }
    std::uint8_t GetPathingFlags(std::int32_t cellX, std::int32_t cellY, int selector) const override;
    bool IsBlighted(float x, float y) const override;
    bool IsChunkVisibleAt(float x, float y) const override;

  private:
    static constexpr std::int32_t kNoMarkId = -1;
    // Not owned: the terrain must outlive the adapter. The const methods read through it, while
    // the pathing writers and InvalidateAround change it.
    Terrain& terrain_;
};

}  // namespace tessera
