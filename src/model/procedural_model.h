#pragma once
// Models built by program from plain meshes (the terrain's pathing overlay, for one): each mesh a
// triangle list of positions, normals and texture coordinates drawn in one colour. The model layer
// proper will draw them with its own passes; until then they draw straight through the device.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/vector3.h"

namespace tessera {

class ProceduralModel {
  public:
    struct Mesh {
        std::vector<Vector3> positions;
        std::vector<Vector3> normals;
        std::vector<float> texCoords;  // two per vertex
        std::vector<std::uint16_t> indices;
        std::uint32_t color = 0xFFFFFFFFu;
    };

    explicit ProceduralModel(int meshCapacity) { meshes_.reserve(static_cast<std::size_t>(meshCapacity)); }

    // Appends one mesh; false (nothing added) when the model is full or an index names no vertex.
    bool AddMesh(Mesh mesh);
    const std::vector<Mesh>& Meshes() const { return meshes_; }
    std::size_t MemoryBytes() const;
    void Draw() const;

  private:
    std::vector<Mesh> meshes_;
};

// An empty model with room for meshCount meshes.
std::unique_ptr<ProceduralModel> CreateProceduralModel(int meshCount);

}  // namespace tessera
