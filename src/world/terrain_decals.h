#pragma once
// Ground decals: textured meshes laid over the terrain (object shadows, selection circles, the
// ground decals of placed objects, timed splats). Each is a grid of vertices one cell apart that
// follows the ground (or lies flat at a height) and maps one texture over a rectangle of its size.
// The terrain keeps them in one array by index (a freed record is reused) and draws them by kind.

#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/vector3.h"

namespace tessera {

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

}  // namespace tessera
