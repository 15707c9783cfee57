#pragma once
// The terrain's models: the cliff, ramp and terrain-shaping doodad models a chunk draws in place
// of flat ground. A model is a list of meshes, each with its material layers (a texture and the
// replaceable-texture id that the terrain fills), its vertices in model space and as placed, and
// its index batches.
//
// The model layer will read these from model files. Until it does, a model exists when its file
// is found in the data archives, and its shape is made from its name: a cliff model's name ends in
// its four corner letters and variation digit ("...AABB0"), which give the heights of its corners
// (A one level below B, and so on); any other model is one flat cell square.

#include <cstdint>
#include <string>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/vector3.h"

namespace tessera {

class VertexBuffer;

struct TerrainModelLayer {
    TextureRef texture;
    std::int32_t replaceableId = 0;
};

struct TerrainModelBatch {
    // 3 triangle list, 4 triangle strip.
    int primitive = 3;
    std::vector<std::uint16_t> indices;
    VertexBuffer* buffer = nullptr;
};

struct TerrainModelMesh {
    TerrainModelMesh() = default;
    TerrainModelMesh(const TerrainModelMesh&) = delete;
    TerrainModelMesh& operator=(const TerrainModelMesh&) = delete;
    TerrainModelMesh(TerrainModelMesh&& other) noexcept;
    TerrainModelMesh& operator=(TerrainModelMesh&& other) noexcept;
    ~TerrainModelMesh();
    // Destroys the device buffers of the batches.
    void ReleaseBuffers();

    std::vector<TerrainModelLayer> layers;
    std::vector<Vector3> modelPositions;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<float> texCoords;  // two per vertex
    std::vector<TerrainModelBatch> batches;
    // Only meshes of kind 1 get device buffers.
    int kind = 1;
};

// The replaceable-texture id of a terrain model's cliff texture.
inline constexpr std::int32_t kCliffTextureId = 11;

// True when the model's file can be found.
bool TerrainModelExists(const char* path);
// The meshes of the model; false (out empty) when it cannot be loaded.
bool LoadTerrainModel(const char* path, std::vector<TerrainModelMesh>& out);

}  // namespace tessera
