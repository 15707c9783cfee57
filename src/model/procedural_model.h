#pragma once
// Models built by program instead of read from a file (the terrain's pathing overlay, interface
// quads): a simple model with one extent and no animation, to which meshes are added one at a
// time, each with a one-layer material of its own. They draw like any loaded model and take the
// geoset colour and alpha operations; the model cache never sees them.

#include <cstddef>
#include <cstdint>

#include "base/graphics_hooks.h"
#include "model/model.h"

namespace tessera {

// One mesh's arrays as the caller holds them: vertexCount positions, normals (three floats each)
// and texture coordinate pairs, and indexCount 16-bit indices drawn as one primitive group.
struct ProceduralMeshArrays {
    std::int32_t vertexCount = 0;
    const float* positions = nullptr;
    const float* normals = nullptr;
    const float* texCoords = nullptr;
    // The device's primitive code for the whole index list (3: triangles).
    std::int32_t primitiveKind = 3;
    const std::uint16_t* indices = nullptr;
    std::int32_t indexCount = 0;
};

// Layer flag bit 0 makes a layer unshaded; the other bits are its blend state's flags.
inline constexpr std::uint32_t kLayerUnshaded = 0x1;

class ProceduralModel {
  public:
    // Appends one mesh with its own material and layer alpha byte. False when the arrays are
    // unusable (no vertices or indices, a missing array, an index naming no vertex, more vertices
    // than 16-bit indices reach); the model keeps what it had.
    static bool AddMesh(Model& model, const ProceduralMeshArrays& arrays, const TextureRef& texture,
                        std::int32_t blendCode, std::uint32_t layerFlags, std::uint32_t colour,
                        std::int32_t replaceableId);
};

// An empty procedural model with room for meshCount more geosets and materials.
ModelRef CreateProceduralModel(std::int32_t meshCount);

// The one-layer material a procedural mesh draws with, its layer alpha in slot layerSlot.
platform::objects::RefPtr<Material> CreateSingleLayerMaterial(const TextureRef& texture,
                                                              std::int32_t blendCode,
                                                              std::uint32_t layerFlags,
                                                              std::int32_t layerSlot,
                                                              std::int32_t replaceableId);

// A geoset holder over a new mesh copied from the arrays; the caller checks the arrays.
GeosetHolder CreateGeosetFromArrays(const ProceduralMeshArrays& arrays, std::int32_t materialIndex);

// The bytes the model's geometry takes, for memory reports.
std::size_t GetGeosetMemorySize(const Model& model);

}  // namespace tessera
