#pragma once
// Blight: a ground state of grid points (the cell's blight flag) shown with the map's blight tile,
// whose neighbours take that tile at random so that its edge looks ragged. The terrain owns one
// TerrainBlight; the part keeps the blight tile, its texture, the spread and
// effect constants and the effect layer, and reads and writes the grid points of the terrain it
// belongs to (Terrain::Blight()).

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
// Makes a terrain's blight effect layer when its blight is set up; the defaults make none (no
// blight effects).
class BlightEffects {
  public:
    virtual ~BlightEffects() = default;
    virtual std::unique_ptr<BlightEffectLayer> MakeLayer(Terrain& /*terrain*/) const { return nullptr; }
};
using BlightEffectPort = Port<const BlightEffects>;

class TerrainBlight {
  public:
    explicit TerrainBlight(Terrain& terrain) : terrain_(terrain) {}
    TerrainBlight(const TerrainBlight&) = delete;
    TerrainBlight& operator=(const TerrainBlight&) = delete;

    std::int32_t BlightTile() const { return tile_; }
    void SetBlightTile(std::int32_t index) { tile_ = index; }
    // 1 outside the grid.
    int IsBlighted(std::int32_t col, std::int32_t row) const;
    // Whether blight may lie on the point: not on ground nothing may be built on, not under water,
    // not where a cliff, ramp or shaping doodad touches it. The game answers from the cache made
    // when the map was set up; the editor works it out each time.
    bool CanBlight(std::int32_t col, std::int32_t row) const;
    // The game's answers for every point, made once when the map is set up (so that nothing a view
    // changes later, such as the ragged retiling around new blight, changes where blight may lie).
    void ComputeBlightCache();
    // Sets (spreading the blight tile at random around it) or clears blight on the point.
    void SetBlight(std::int32_t col, std::int32_t row, bool on, TerrainUndoAction* action);
    void SetBlightAt(std::int32_t col, std::int32_t row, bool on);
    // SetBlightAt over grid points (ends included), a world area, or the points of a circle.
    void SetBlightInCellRect(const TerrainCellRect& rect, bool on);
    void SetBlightInArea(const WorldRect& area, bool on);
    void SetBlightInCircle(const Vector3& centre, float radius, bool on);
    // Which players' blight sources claim each point (bit 1 << player index mod 16): a paint of
    // the area sets (on) or clears those bits on its points. 0 off the grid.
    void SetPlayerBitsInArea(const WorldRect& area, std::uint16_t bits, bool on);
    std::uint16_t PlayerBitsAt(std::int32_t col, std::int32_t row) const;
    // The bits of the grid point nearest the world point.
    std::uint16_t PlayerBitsNear(const Vector3& point) const;
    // Points (c, r) inside the mask area's outer ring are blighted when each of the four entries
    // (c - 1 .. c, r - 1 .. r) shares a bit with mask, else cleared.
    void SetBlightFromMask(const std::uint16_t* masks, std::int32_t width, std::int32_t height,
                           std::int32_t stride, std::uint16_t mask);
    // Whether a corner of the cell quad nearest the point is blighted (1 off the grid).
    int IsBlightNearPoint(const Vector3& point) const;
    // The editor's blight brushes (only points that may carry blight change, either way).
    void PaintBlight(bool on, int size, bool square, const Vector3& position, CompoundUndoAction* undo);
    void PaintBlightArea(bool on, const WorldRect& area, bool round, CompoundUndoAction* undo);
    // Every point that cannot carry blight loses it.
    void RemoveBlightWhereInvalid();
    // Clears blight from the chunks' points that can no longer carry it.
    void RemoveInvalidBlight(const std::vector<TerrainChunk*>& chunks, CompoundUndoAction* undo);
    // The tile with the lowest blight order (below 1000) becomes the blight tile (index 0 when
    // none has one); with reapply every blighted point is blighted again.
    void ChooseBlightTile(bool reapply);
    void ReapplyBlightTile();

    // Frame steps of the blight effects (only with a layer and options 0x400 and 0x800): every
    // interval each blighted point of a visible chunk may spawn one, by the effect chance.
    void SpawnBlightEffects(const ViewVolume& view, float elapsed);
    void UpdateBlightEffects(const ViewVolume& view);
    void FlushBlightEffects();
    BlightEffectLayer* GetBlightEffects() const { return effects_.get(); }

    // The blight texture, the blight tile and the spread and effect constants.
    void SetUpBlight();
    void FreeBlight();
    void LoadBlightTexture();
    void LoadBlightTextureByName(const char* name);
    const TextureRef& BlightTexture() const { return texture_; }
    bool TextureWide() const { return textureWide_; }
    std::uint32_t Colour() const { return colour_; }
    const std::array<std::int32_t, 25>& BlightSpread() const { return spread_; }

    // The blight part of a saved game: one byte per grid point, 255 where the point is blighted,
    // then a word per point of its players' bits.
    int WriteBlightPart(platform::objects::MemoryStream& stream) const;
    // Every point's blight becomes the part's (the blight tile is only ever added); a part of
    // the older form, which keeps only the tile, adds that. 0 when the point count differs.
    int ReadBlightPart(platform::objects::MemoryStream& stream);
    // Whether the points' blight came from a saved part since the blight was set up: the blight
    // sources must then leave it as it is.
    bool RestoredFromSave() const { return restoredFromSave_; }

  private:
    Terrain& terrain_;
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
    bool restoredFromSave_ = false;
    // One word per grid point, in the grid's order; empty until a paint names a player.
    std::vector<std::uint16_t> playerBits_;
};

}  // namespace tessera
