#pragma once
// The terrain's shadow map: 4 x 4 texels per cell holding a baked shadow, a count of shadow
// stamps, a boundary mark and the shade they give; the map's flag-byte file that keeps the baked
// shadows; baking from the relief and the shadow casters; and the per-chunk device textures that
// show the shadows combined with the visibility shading.
//
// The terrain owns one TerrainShadows (Terrain::Shadows()): the part keeps the texels, the sun, the
// stamp cache and the textures, and reads the grid, the chunks and the shading of the terrain it
// belongs to.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/vector3.h"
#include "world/terrain/texel_rect.h"

namespace tessera {

class Terrain;
struct DeviceTexture;
struct TerrainCellRect;
struct TerrainChunk;

// A placed object that casts a baked shadow: where it stands, and its shadow test (the distance
// along direction from a point to where the ray meets the object; false when it does not).
struct ShadowCaster {
    Vector3 position;
    const void* object = nullptr;
    bool (*test)(const void* object, const Vector3& from, const Vector3& direction,
                 float& distance) = nullptr;
};

// The placed objects that cast shadows, asked when shadows are baked.
class ShadowCasterSource {
  public:
    virtual ~ShadowCasterSource() = default;
    virtual void CollectShadowCasters(std::vector<ShadowCaster>& out) = 0;
};

// An image-shaped shadow that objects add and remove at run time.
struct ShadowStamp {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t anchorColumn = 0;
    std::int32_t anchorRow = 0;
    // Row by row (stamp row 0 is the image's last row); 0xFF where it casts shadow.
    std::vector<std::uint8_t> mask;
};

class TerrainShadows {
  public:
    explicit TerrainShadows(Terrain& terrain) : terrain_(terrain) {}
    // The textures point back at their records.
    TerrainShadows(const TerrainShadows&) = delete;
    TerrainShadows& operator=(const TerrainShadows&) = delete;

    // Texels of the shadow map: bit 0 baked shadow, bits 1-3 the stamp count, bit 4 boundary mark,
    // bits 5-7 the shade (0 without shadow, else the count plus the baked bit plus 2, at most 7).
    static std::uint8_t ShadeTexel(std::uint8_t texel);
    // The saturating add of n bytes; 8 at a time when every pointer is 8-byte aligned.
    static void AddSaturated(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t n);

    // --- Sun ----------------------------------------------------------------------------------------
    // The direction towards the light and how many chunks a shadow reaches along x and y.
    void SetUpSunDirection();
    // The sun vector (pointing from the light); a zero vector lights from straight above.
    void SetSunVector(const Vector3& fromLight);
    const Vector3& SunDirection() const { return sunDirection_; }
    std::int32_t ShadowReachX() const { return reachX_; }
    std::int32_t ShadowReachY() const { return reachY_; }

    // --- Texels and the flag-byte file ----------------------------------------------------------------
    void ResetShadowMap();
    // After a resize by {rows at min y, columns at min x, rows at max y, columns at max x}.
    void ResizeShadowMap(const std::array<std::int32_t, 4>& margins);
    // The texels and the combined bytes go (the terrain is cleared).
    void Clear();
    std::int32_t ShadowMapColumns() const;
    std::int32_t ShadowMapRows() const;
    const std::vector<std::uint8_t>& ShadowMap() const { return map_; }
    // The map's baked shadows: the file beside the map (its base name plus the flag-byte
    // extension); 1 when one was read, 0 when there is none or it does not fit (with a message).
    int LoadFlagBytes(const char* path);
    // The bytes of a flag-byte file: 1 when they fit the map.
    int ReadFlagBytes(const std::uint8_t* data, std::size_t size);
    // The file written whole; 0 when it cannot be written.
    int SaveFlagBytes(const char* path) const;
    // The flag-byte file of the map at path (named as LoadFlagBytes reads it); Save writes it.
    int SaveMapFlagBytes(const char* path) const;
    void WriteFlagBytes(std::vector<std::uint8_t>& out) const;

    // --- Baking and stamps ------------------------------------------------------------------------------
    // The editor's shadow baking from the relief and the shadow casters: 1 when done.
    int BakeShadows();
    void SetShadowCasterSource(ShadowCasterSource* source) { casters_ = source; }
    // The stamp of an image, loaded on first use and kept until the cache is cleared.
    const ShadowStamp& FindShadowStamp(const char* name);
    void ApplyShadowStamp(const char* name, const Vector3& position, bool add);
    void ApplyShadowStampAt(const ShadowStamp& stamp, const Vector3& position, bool add);
    void ClearShadowStampCache() { stampCache_.clear(); }

    // --- Boundary marks and stale textures ----------------------------------------------------------------
    // Boundary marks (bit 4) from the cells' boundary and outside-camera flags.
    void MarkBoundaryTexels(const TerrainCellRect& cells);
    void MarkChunkBoundaryTexels(const TerrainChunk& chunk);
    void MarkBoundaryTexelsInList(const std::vector<TerrainChunk*>& chunks);
    void MarkAllBoundaryTexels();
    void MarkShadowTexturesDirty(const TexelRect& texels);
    void MarkAllShadowTexturesDirty();

    // --- Combining with the shading, and the chunk textures ------------------------------------------------
    // The combined bytes at min(255, shadow + shading) over the dirty part of the window, the
    // chunk seams smoothed.
    void CombineShadowTexels();
    // The combined byte at a texel of the shading's window; 0 outside it.
    std::uint8_t GetCombinedTexel(std::int32_t col, std::int32_t row) const;
    // One 16 x 16 device texture per chunk, filled from the combined bytes through the ramps.
    void CreateShadowTextures();
    void FreeShadowTextures();
    void InvalidateShadowTextures(const TexelRect& texels);
    void InvalidateAllShadowTextures();
    // The 256 ramp entries of a chunk's texture (32-bit, or 16-bit in the 16-bit mode).
    void FillShadowTexels(std::size_t chunk, void* pixels) const;
    // The device's fill request for a chunk's shadow texture (user data: its record).
    static void FillShadowTexture(int phase, int width, int height, int level, void* user, int* pitch,
                                  const void** pixels);

    // --- Drawing --------------------------------------------------------------------------------------------
    void BuildChunkShadowCoords(TerrainChunk& chunk) const;
    // With shadows on and the ground drawn: the shadows of the visible chunks, and (with extra
    // and option 0x100) the shadow decals.
    void DrawShadows(bool drawChunks, bool drawExtra);
    void DrawChunkShadow(const TerrainChunk& chunk);
    // Ground squares drawn by the last DrawShadows.
    std::uint32_t LastShadowDraws() const { return lastDraws_; }

  private:
    void BakeCasters(const std::vector<ShadowCaster>& casters, const std::vector<float>& heights,
                     std::vector<std::uint8_t>& work) const;
    std::uint8_t CombinedTexel(const TexelRect& window, std::int32_t col, std::int32_t row) const;

    Terrain& terrain_;
    std::vector<std::uint8_t> map_;
    Vector3 sunDirection_{0.0f, 0.0f, 1.0f};
    std::int32_t reachX_ = 0;
    std::int32_t reachY_ = 0;
    std::vector<std::uint8_t> combinedBytes_;
    // The window the combined bytes were made for: a moved window is combined whole.
    TexelRect combinedBytesArea_;
    std::unordered_map<std::string, ShadowStamp> stampCache_;
    // One device texture per chunk, in chunk order; filling is ignored while they are made.
    struct TextureRecord {
        TerrainShadows* shadows = nullptr;
        std::size_t chunk = 0;
        DeviceTexture* texture = nullptr;
    };
    // Reserved once per creation, so the textures' pointers to their records stay valid.
    std::vector<TextureRecord> textures_;
    // The device copies a fill's texels before it asks for the next.
    std::array<std::uint32_t, 256> scratch_{};
    bool buildingTextures_ = false;
    ShadowCasterSource* casters_ = nullptr;
    std::uint32_t lastDraws_ = 0;
};

}  // namespace tessera
