#pragma once
// The records of the terrain's water: the water type of the map's tileset with its animation
// state, the mesh each chunk keeps per water type, and the wave models placed along shores.
//
// Water itself is a property of grid points (the water flag and a water level in the height
// code); these records only make it visible and animated.

#include <cstdint>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "world/placed_model.h"

namespace tessera {

struct WaterType {
    TypeCode code = 0;
    char textureName[260] = {};
    // Field 0 of the table times the layer height: added to a point's water level to give the surface.
    float heightOffset = 0.0f;
    // Cells covered by one texture repeat.
    std::int32_t repeat = 1;
    // {u, v, height}: u and v in texture repeats (per second for the speed), height in world units.
    float maximum[3] = {};
    float minimum[3] = {};
    float speed[3] = {};
    // The texture offset bounces between minimum and maximum, or wraps by one repeat.
    bool bounceU = false;
    bool bounceV = false;
    std::vector<TextureRef> textures;
    std::int32_t startFrame = 0;
    float frameRate = 1.0f;
    std::int32_t blendMode = 0;
    std::int32_t textureMode = 9;

    // Animation state, advanced once per drawn frame.
    float offsetU = 0.0f;
    float offsetV = 0.0f;
    float offsetHeight = 0.0f;
    std::int32_t directionU = 1;
    std::int32_t directionV = 1;
    std::int32_t directionHeight = 1;
    float time = 0.0f;
    std::int32_t frame = 0;
};

struct TexCoord2 {
    float u = 0.0f;
    float v = 0.0f;
};

// A wave model on a shore quad.
struct ShoreModel {
    platform::objects::RefPtr<PlacedModel> model;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Radians about the up axis.
    float angle = 0.0f;
};

// One chunk's quads of one water type: four vertices and six indices per quad.
struct WaterMesh {
    std::vector<Vector3> positions;
    std::vector<TexCoord2> texCoords;
    std::vector<std::uint32_t> colours;
    std::vector<std::uint16_t> indices;
    // Kept on the chunk's first mesh only.
    std::vector<ShoreModel> shoreModels;
};

// Corner k of a cell quad (column c, row r) is grid point (c + kQuadCornerX[k], r + kQuadCornerY[k]);
// corners 0 and 3 lie diagonally opposite, so the quad's two triangles are 0 1 2 and 2 1 3. Each
// corner has its own bit of a corner mask.
inline constexpr std::int32_t kQuadCornerX[4] = {0, 1, 0, 1};
inline constexpr std::int32_t kQuadCornerY[4] = {0, 0, 1, 1};
inline constexpr std::uint8_t kQuadCornerBit[4] = {1, 2, 4, 8};

}  // namespace tessera
