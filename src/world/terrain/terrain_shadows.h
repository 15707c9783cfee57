#pragma once
// The terrain's shadow map: 4 x 4 texels per cell holding a baked shadow, a count of shadow
// stamps, a boundary mark and the shade they give; the map's flag-byte file that keeps the baked
// shadows; baking from the relief and the shadow casters; and the per-chunk device textures that
// show the shadows combined with the visibility shading.
//
// The terrain owns one TerrainShadows and forwards to it under its own operation names: the part
// keeps the texels, the sun, the stamp cache and the textures, and reads the grid, the chunks and
// the shading through the terrain passed to each call.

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
    TerrainShadows() = default;
    // The textures point back at their records.
    TerrainShadows(const TerrainShadows&) = delete;
    TerrainShadows& operator=(const TerrainShadows&) = delete;

    static std::uint8_t ShadeTexel(std::uint8_t texel);
    static void AddSaturated(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t n);

    // --- Sun ----------------------------------------------------------------------------------------
    void SetUpSunDirection(const Terrain& terrain);
    void SetSunVector(const Terrain& terrain, const Vector3& fromLight);
    const Vector3& SunDirection() const { return sunDirection_; }
    std::int32_t ReachX() const { return reachX_; }
    std::int32_t ReachY() const { return reachY_; }

    // --- Texels and the flag-byte file ----------------------------------------------------------------
    void Reset(const Terrain& terrain);
    void Resize(Terrain& terrain, const std::array<std::int32_t, 4>& margins);
    // The texels and the combined bytes go (the terrain is cleared).
    void Clear();
    const std::vector<std::uint8_t>& Map() const { return map_; }
    int LoadFlagBytes(Terrain& terrain, const char* path);
    int ReadFlagBytes(Terrain& terrain, const std::uint8_t* data, std::size_t size);
    int SaveFlagBytes(const char* path) const;
    int SaveMapFlagBytes(const char* path) const;
    void WriteFlagBytes(std::vector<std::uint8_t>& out) const;

    // --- Baking and stamps ------------------------------------------------------------------------------
    int Bake(Terrain& terrain);
    void SetCasterSource(ShadowCasterSource* source) { casters_ = source; }
    const ShadowStamp& FindStamp(const char* name);
    void ApplyStamp(Terrain& terrain, const char* name, const Vector3& position, bool add);
    void ApplyStampAt(Terrain& terrain, const ShadowStamp& stamp, const Vector3& position, bool add);
    void ClearStampCache() { stampCache_.clear(); }

    // --- Boundary marks and stale textures ----------------------------------------------------------------
    void MarkBoundaryTexels(Terrain& terrain, const TerrainCellRect& cells);
    void MarkChunkBoundaryTexels(Terrain& terrain, const TerrainChunk& chunk);
    void MarkAllBoundaryTexels(Terrain& terrain);
    static void MarkTexturesDirty(Terrain& terrain, const TexelRect& texels);
    static void MarkAllTexturesDirty(Terrain& terrain);

    // --- Combining with the shading, and the chunk textures ------------------------------------------------
    void Combine(const Terrain& terrain);
    // The combined byte at a texel of the window; 0 outside it.
    std::uint8_t CombinedTexel(const TexelRect& window, std::int32_t col, std::int32_t row) const;
    void CreateTextures(const Terrain& terrain);
    void FreeTextures();
    void InvalidateTextures(const Terrain& terrain, const TexelRect& texels);
    void FillTexels(const Terrain& terrain, std::size_t chunk, void* pixels) const;
    static void FillTexture(int phase, int width, int height, int level, void* user, int* pitch,
                            const void** pixels);

    // --- Drawing --------------------------------------------------------------------------------------------
    static void BuildChunkCoords(const Terrain& terrain, TerrainChunk& chunk);
    void Draw(Terrain& terrain, bool drawChunks, bool drawExtra);
    void DrawChunk(Terrain& terrain, const TerrainChunk& chunk);
    std::uint32_t LastDraws() const { return lastDraws_; }

  private:
    void BakeCasters(const Terrain& terrain, const std::vector<ShadowCaster>& casters,
                     const std::vector<float>& heights, std::vector<std::uint8_t>& work) const;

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
        const Terrain* terrain = nullptr;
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
