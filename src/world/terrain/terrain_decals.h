#pragma once
// Ground decals: textured meshes laid over the terrain (object shadows, selection circles, the
// ground decals of placed objects, timed splats). Each is a grid of vertices one cell apart that
// follows the ground (or lies flat at a height) and maps one texture over a rectangle of its size.
// The terrain owns one TerrainDecals (Terrain::Decals()), which keeps them in one array by index (a freed
// record is reused) and draws them by kind; the ground they lie on is read from the terrain at each call.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/vector3.h"

namespace tessera {

namespace platform::objects {
class RefObject;
}

class Terrain;
struct ViewVolume;
struct WorldRect;

enum GroundDecalFlag : std::uint32_t {
    kDecalInUse = 0x1,
    kDecalShown = 0x2,
    kDecalVisible = 0x4,
    kDecalDirty = 0x8,
    kDecalFlat = 0x10,
    // Outside the editor the world's frame start clears it; the owner sets it while it wants the
    // decal drawn.
    kDecalDrawnThisFrame = 0x20,
    kDecalAlwaysDrawn = 0x40,
    kDecalLit = 0x80,
    kDecalAltTextures = 0x100,
};

inline constexpr int kDecalKinds = 6;

struct DecalTexCoord {
    float u = 0.0f;
    float v = 0.0f;
};

struct GroundDecal {
    std::int32_t kind = 0;
    std::uint32_t flags = 0;
    float flatHeight = 0.0f;
    Vector3 position;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    Vector3 boxMin;
    Vector3 boxMax;
    std::uint32_t colour = 0xFFFFFFFFu;
    TextureRef texture;
    // (columns + 1) x (rows + 1) vertices, row by row.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<DecalTexCoord> texCoords;
    std::vector<std::uint32_t> colours;
    // One triangle strip over every row, the rows joined by repeated indices.
    std::vector<std::uint16_t> indices;

    bool Has(const std::uint32_t bit) const { return (flags & bit) != 0; }
    void Set(const std::uint32_t bit, const bool on) { flags = on ? flags | bit : flags & ~bit; }
};

class TerrainDecals {
  public:
    explicit TerrainDecals(Terrain& terrain) : terrain_(terrain) {}
    TerrainDecals(const TerrainDecals&) = delete;
    TerrainDecals& operator=(const TerrainDecals&) = delete;

    // The index of the new decal; -1 when its texture does not load.
    std::int32_t AddDecal(const char* texture, float width, float height, float offsetX, float offsetY,
                          const Vector3& position, int kind);
    void RemoveDecal(std::int32_t index);
    std::int32_t CopyDecal(std::int32_t index);
    platform::objects::RefObject* SetDecalTexture(std::int32_t index, const char* texture);
    void SetDecalSize(std::int32_t index, float width, float height);
    void SetDecalOffset(std::int32_t index, float x, float y);
    void SetDecalPosition(std::int32_t index, const Vector3& position);
    void SetDecalFlatHeight(std::int32_t index, bool flat, float height);
    void SetDecalColor(std::int32_t index, std::uint32_t colour);
    void SetDecalKind(std::int32_t index, int kind);
    void SetDecalFlag(std::int32_t index, std::uint32_t bit, bool on);
    int GetDecalAltTextures(std::int32_t index) const;
    void MarkDecalVisible(std::int32_t index);
    void GetDecalSize(std::int32_t index, float& width, float& height) const;
    platform::objects::RefObject* GetDecalTexture(std::int32_t index) const;
    void MarkAllDecalsDirty();
    void MarkDecalsDirtyInRect(const WorldRect& area);
    // After a cliff or ramp edit every decal is laid on the ground again.
    void InvalidateDecals() { MarkAllDecalsDirty(); }
    void UpdateDecalVisibility(const ViewVolume& view);
    void DrawDecalsOfKind(int kind);
    void DrawDecal(std::int32_t index);
    void RefreshDecalColors();
    void DestroyDecals();
    void BuildDecalGeometry(GroundDecal& decal) const;
    // The colour a decal draws with: kind 0 is tinted by the terrain tint.
    std::uint32_t DecalDrawColour(const GroundDecal& decal) const;
    void SetTerrainTint(std::uint32_t colour) { tint_ = colour; }
    const std::vector<GroundDecal>& Decals() const { return decals_; }
    // Decals drawn by the last DrawDecalsOfKind.
    std::uint32_t LastDecalDraws() const { return lastDraws_; }

  private:
    Terrain& terrain_;
    std::vector<GroundDecal> decals_;
    std::unordered_map<std::string, TextureRef> textures_;
    std::uint32_t tint_ = 0xFFFFFFFFu;
    std::uint32_t lastDraws_ = 0;
};

}  // namespace tessera
