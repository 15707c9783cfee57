#pragma once
// Blight: a ground state of grid points (the cell's blight flag) shown with the map's blight tile,
// whose neighbours take that tile at random so that its edge looks ragged. The terrain owns one
// TerrainBlight and forwards to it; the part keeps the blight tile, its texture, the spread and
// effect constants and the effect layer, and reads and writes the grid points through the terrain
// passed to each call.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/port.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class CompoundUndoAction;
class Terrain;
class TerrainUndoAction;
struct TerrainCellRect;
struct TerrainChunk;
struct Vector3;
struct ViewVolume;
struct WorldRect;

// The short-lived effects shown on blighted ground (a view layer of placed objects).
class BlightEffectLayer {
  public:
    virtual ~BlightEffectLayer() = default;
    virtual void Spawn(const Vector3& position) = 0;
    virtual void Update(const ViewVolume& view, float elapsed) = 0;
    virtual void UpdateVisibility(const ViewVolume& view) = 0;
    virtual void Flush() = 0;
};
// Makes a terrain's blight effect layer when its blight is set up; null: no blight effects.
using BlightEffectLayerFactory = std::unique_ptr<BlightEffectLayer> (*)(Terrain& terrain);
struct BlightEffects {
    BlightEffectLayerFactory makeLayer = nullptr;
};
using BlightEffectPort = Port<const BlightEffects>;

class TerrainBlight {
  public:
    std::int32_t Tile() const { return tile_; }
    void SetTile(std::int32_t index) { tile_ = index; }
    // 1 outside the grid.
    static int IsBlighted(const Terrain& terrain, std::int32_t col, std::int32_t row);
    // Whether blight may lie on the point: not on ground nothing may be built on, not under water,
    // not where a cliff, ramp or shaping doodad touches it. The game answers from the cache made
    // when the map was set up; the editor works it out each time.
    static bool CanBlight(const Terrain& terrain, std::int32_t col, std::int32_t row);
    // The game's answers for every point, made once when the map is set up (so that nothing a view
    // changes later, such as the ragged retiling around new blight, changes where blight may lie).
    static void ComputeCache(Terrain& terrain);
    // Sets (spreading the blight tile at random around it) or clears blight on the point.
    void Set(Terrain& terrain, std::int32_t col, std::int32_t row, bool on, TerrainUndoAction* action) const;
    void SetAt(Terrain& terrain, std::int32_t col, std::int32_t row, bool on) const;
    void SetInCellRect(Terrain& terrain, const TerrainCellRect& rect, bool on) const;
    void SetInCircle(Terrain& terrain, const Vector3& centre, float radius, bool on) const;
    void SetFromMask(Terrain& terrain, const std::uint16_t* masks, std::int32_t width, std::int32_t height,
                     std::int32_t stride, std::uint16_t mask) const;
    static int IsNearPoint(const Terrain& terrain, const Vector3& point);
    void Paint(Terrain& terrain, bool on, int size, bool square, const Vector3& position,
               CompoundUndoAction* undo) const;
    void PaintArea(Terrain& terrain, bool on, const WorldRect& area, bool round, CompoundUndoAction* undo) const;
    void RemoveWhereInvalid(Terrain& terrain) const;
    static void RemoveInvalid(Terrain& terrain, const std::vector<TerrainChunk*>& chunks,
                              CompoundUndoAction* undo);
    void ChooseTile(Terrain& terrain, bool reapply);
    void ReapplyTile(Terrain& terrain) const;

    void SpawnEffects(const Terrain& terrain, const ViewVolume& view, float elapsed);
    void UpdateEffects(const Terrain& terrain, const ViewVolume& view);
    void FlushEffects(const Terrain& terrain);
    BlightEffectLayer* Effects() const { return effects_.get(); }

    void SetUp(Terrain& terrain);
    void Free();
    void LoadTexture(Terrain& terrain);
    void LoadTextureByName(Terrain& terrain, const char* name);
    const TextureRef& Texture() const { return texture_; }
    bool TextureWide() const { return textureWide_; }
    std::uint32_t Colour() const { return colour_; }
    const std::array<std::int32_t, 25>& Spread() const { return spread_; }

    // The blight part of a saved game (see terrain_blight.cpp).
    int WritePart(const Terrain& terrain, platform::objects::MemoryStream& stream) const;
    int ReadPart(Terrain& terrain, platform::objects::MemoryStream& stream) const;

  private:
    std::int32_t tile_ = -1;
    TextureRef texture_;
    bool textureWide_ = false;
    std::uint32_t colour_ = 0;
    // Percent chances of the 5 x 5 points around new blight (rows outer) to take the blight tile.
    std::array<std::int32_t, 25> spread_{};
    std::int32_t effectInterval_ = 0;
    std::int32_t effectTimer_ = 0;
    float effectChance_ = 0.0f;
    std::unique_ptr<BlightEffectLayer> effects_;
};

}  // namespace tessera
