#pragma once
// Mesh sets: the plain geometry of a model file (positions, normals, textured layers, indexed
// primitive groups) for the terrain's cell operations, read through the model file reader and
// kept in a cache by path, so a second request copies the cached set. The model layer registers
// the reader; without one every path gives an empty set.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/port.h"
#include "base/vector3.h"
#include "gfx/textures.h"

namespace tessera {

// What the reader hands the conversion of one parsed model.
struct ModelGeometry {
    struct Group {
        // The model's primitive type: 4 triangles, 5 a strip; others are kept as kind 0.
        std::int32_t type = 0;
        std::int32_t indexCount = 0;
    };
    struct Geoset {
        std::vector<Vector3> positions;
        std::vector<Vector3> normals;
        std::vector<std::vector<std::array<float, 2>>> coordinateSets;
        std::vector<Group> groups;
        std::vector<std::uint16_t> indices;
        std::int32_t material = 0;
    };
    struct Layer {
        std::int32_t texture = 0;
        std::int32_t coordinateSet = 0;
    };
    struct Texture {
        // Names a replaceable texture.
        std::int32_t key = 0;
        std::string fileName;
    };
    std::vector<Geoset> geosets;
    std::vector<std::vector<Layer>> materials;
    std::vector<Texture> textures;
};

class ModelGeometryReader {
  public:
    virtual ~ModelGeometryReader() = default;
    // Reads the file and calls convert once with the parsed model; non-zero on success.
    virtual int Read(const char* path, ReportSink& sink, const std::function<int(const ModelGeometry&)>& convert) = 0;
};
// Makes a reader for each read; the defaults make none (no file reads).
class ModelGeometryReading {
  public:
    virtual ~ModelGeometryReading() = default;
    virtual std::unique_ptr<ModelGeometryReader> MakeReader() const { return nullptr; }
};
// The model layer installs its file reader while the model resources exist.
using ModelGeometryReaderPort = Port<const ModelGeometryReading>;

struct MeshLayer {
    TextureRef texture;
    std::int32_t key = 0;
    std::vector<std::array<float, 2>> coordinates;
};

struct MeshPrimitiveGroup {
    // 3 a triangle list, 4 a strip, 0 another type.
    std::int32_t kind = 0;
    std::vector<std::uint16_t> indices;
};

struct MeshRecord {
    std::vector<MeshLayer> layers;
    std::vector<Vector3> positions;
    std::vector<Vector3> workingPositions;
    std::vector<Vector3> normals;
    std::size_t spareCount = 0;
    std::vector<MeshPrimitiveGroup> groups;
};

struct MeshSet {
    std::vector<MeshRecord> meshes;
};

// The reader's result; out gets a copy of the cached set. A path is read once whatever the letter
// case it is asked with, and a failing one is not read again.
int GetMeshSet(const char* path, MeshSet& out);
// Every layer of the key gets the texture.
void SetMeshLayerTexture(MeshSet& set, const TextureRef& texture, std::int32_t key);
std::uint64_t MeshSetBytes(const MeshSet& set);
std::uint64_t MeshCacheBytes();
void ClearMeshCache();

}  // namespace tessera
