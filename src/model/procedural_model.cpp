/*
 * Builds models from arrays in memory and measures them. A caller starts with an empty model and
 * adds meshes one by one; each addition checks the arrays, builds a material and a geoset from
 * them, and appends these with an alpha byte and a colour record. The parts refer to each other by
 * list position, so the model's lists must grow in step. Every addition ends by measuring the
 * bounds again over all geosets.
 */
#include "model/procedural_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gfx/textures.h"

namespace tessera {

namespace po = platform::objects;

namespace {

// Procedural meshes carry positions, normals and one coordinate set, no vertex colours.
constexpr std::int32_t kProceduralVertexLayout = 2;
constexpr std::size_t kDescriptorGrowth = 8;

// Everything the copying code relies on is checked here, before AddMesh changes the model, so a
// refusal leaves nothing half added.
bool ArraysUsable(const ProceduralMeshArrays& a) {
    if (a.vertexCount <= 0 || a.indexCount <= 0) return false;
    if (a.positions == nullptr || a.normals == nullptr || a.texCoords == nullptr || a.indices == nullptr)
        return false;
    // The sum is an int, so the limit is 65,536 vertices, the last of them reached by index
    // 65,535.
    if (a.vertexCount > std::numeric_limits<std::uint16_t>::max() + 1) return false;
    for (std::int32_t i = 0; i < a.indexCount; ++i) {
        if (a.indices[i] >= a.vertexCount) return false;
    }
    return true;
}

}  // namespace

ModelRef CreateProceduralModel(const std::int32_t meshCount) {
    ModelRef model = Model::CreateSimpleModel();
    model->extent->nodeMatrixCount = 1;
    // A negative count would turn into a huge size when cast and make the reserve calls throw, so
    // it counts as zero.
    const std::size_t room = meshCount > 0 ? static_cast<std::size_t>(meshCount) : 0;
    model->materials.reserve(model->materials.size() + room);
    model->geosets.reserve(model->geosets.size() + room);
    return model;
}

// Splits layerFlags between two places: the unshaded bit goes to the descriptor and the rest to
// the blend state. Flags of 0x5 leave 0x4 in the blend mask and 1 in the descriptor.
po::RefPtr<Material> CreateSingleLayerMaterial(const TextureRef& texture, const std::int32_t blendCode,
                                               const std::uint32_t layerFlags, const std::int32_t layerSlot,
                                               const std::int32_t replaceableId) {
    po::RefPtr<Material> material(new Material());
    LayerRenderState state;
    state.vertexLayout = kProceduralVertexLayout;
    // Must come before the assignments below, which replace some of the defaults it sets.
    InitTextureBlendState(state.blend);
    state.blend.flagMask = layerFlags & ~kLayerUnshaded;
    state.blend.stage0Operation = 1;
    state.blend.stage0Texture = texture ? GetTextureDeviceTexture(texture.Get()) : nullptr;
    state.blend.blendMode = blendCode;
    state.textures[0] = texture;
    material->layers.push_back(std::move(state));
    material->descriptors.Reset(new LayerDescriptorSet());
    material->descriptors->descriptors.reserve(kDescriptorGrowth);
    LayerDescriptor d;
    d.blendCode = blendCode;
    d.replaceableId = {replaceableId, 0};
    d.textureAnimation = {-1, -1};
    d.coordinateSet = {0, 0};
    d.layerSlot = layerSlot;
    d.flags = static_cast<std::int32_t>(layerFlags & kLayerUnshaded);
    d.coordinateMode = {10, 10};
    material->descriptors->descriptors.push_back(d);
    return material;
}

// Copies everything, so the caller may free its arrays afterwards. The counts are used unchecked:
// a negative vertexCount would become a huge size.
GeosetHolder CreateGeosetFromArrays(const ProceduralMeshArrays& a, const std::int32_t materialIndex) {
    po::RefPtr<GeosetMesh> mesh(new GeosetMesh());
    mesh->material = materialIndex;
    const auto vertices = static_cast<std::size_t>(a.vertexCount);
    mesh->positions.resize(vertices);
    mesh->normals.resize(vertices);
    mesh->coordinateSets.resize(1);
    mesh->coordinateSets[0].resize(vertices);
    // The arrays are flat: vertex 2 reads floats 6 to 8 of the positions and normals, and 4 and 5
    // of the texture coordinates.
    for (std::size_t v = 0; v < vertices; ++v) {
        mesh->positions[v] = {a.positions[3 * v], a.positions[3 * v + 1], a.positions[3 * v + 2]};
        mesh->normals[v] = {a.normals[3 * v], a.normals[3 * v + 1], a.normals[3 * v + 2]};
        mesh->coordinateSets[0][v] = {a.texCoords[2 * v], a.texCoords[2 * v + 1]};
    }
    mesh->groups.push_back(MeshPrimitive{a.primitiveKind, a.indexCount});
    mesh->indices.assign(a.indices, a.indices + a.indexCount);
    GeosetHolder holder;
    holder.matrixBlock = -1;
    holder.hidden = 0;
    holder.owner = nullptr;
    holder.mesh = std::move(mesh);
    return holder;
}

bool ProceduralModel::AddMesh(Model& model, const ProceduralMeshArrays& arrays, const TextureRef& texture,
                              const std::int32_t blendCode, const std::uint32_t layerFlags,
                              const std::uint32_t colour, const std::int32_t replaceableId) {
    if (!ArraysUsable(arrays)) return false;
    // Taken before the push, so it is the index the new material gets. It also names the alpha
    // byte pushed next, provided both lists had the same length: with two entries in each, the new
    // mesh uses slot 2.
    const auto slot = static_cast<std::int32_t>(model.materials.size());
    model.materials.push_back(CreateSingleLayerMaterial(texture, blendCode, layerFlags, slot, replaceableId));
    model.layerAlpha.push_back(255);
    GeosetHolder holder = CreateGeosetFromArrays(arrays, slot);
    // Names the colour record pushed below, which holds only while the model has as many colour
    // records as geosets.
    holder.mesh->colourIndex = static_cast<std::int32_t>(model.geosets.size());
    model.geosets.push_back(std::move(holder));
    GeosetColor record;
    record.colour = colour;
    model.colours.push_back(record);
    model.UpdateBounds();
    return true;
}

// Works in two passes, because the radius is measured from the box centre, which is known only
// once every vertex has been seen. Vertices at x = 0 and x = 2 give centre 1 and radius 1. A model
// without vertices gets a zero box and radius. The extent must exist.
void Model::UpdateBounds() {
    const Float3* first = nullptr;
    for (const GeosetHolder& holder : geosets) {
        if (holder.mesh && !holder.mesh->positions.empty()) {
            first = &holder.mesh->positions.front();
            break;
        }
    }
    ModelExtent& e = *extent;
    if (first == nullptr) {
        e.boxMin = e.boxMax = e.centre = Float3{};
        e.radius = 0;
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when no mesh reaches it. It also
    // keeps the minimum at or below the maximum, so a coordinate can widen only one side and the
    // else is enough.
    e.boxMin = e.boxMax = *first;
    for (const GeosetHolder& holder : geosets) {
        if (!holder.mesh) continue;
        for (const Float3& p : holder.mesh->positions) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                if (p[axis] < e.boxMin[axis])
                    e.boxMin[axis] = p[axis];
                else if (p[axis] > e.boxMax[axis])
                    e.boxMax[axis] = p[axis];
            }
        }
    }
    for (std::size_t axis = 0; axis < 3; ++axis) e.centre[axis] = (e.boxMin[axis] + e.boxMax[axis]) * 0.5f;
    // Holds squared distances, so one square root at the end is enough.
    float largest = 0;
    for (const GeosetHolder& holder : geosets) {
        if (!holder.mesh) continue;
        for (const Float3& p : holder.mesh->positions) {
            const float dx = p[0] - e.centre[0], dy = p[1] - e.centre[1], dz = p[2] - e.centre[2];
            largest = std::max(largest, dx * dx + dy * dy + dz * dz);
        }
    }
    e.radius = std::sqrt(largest);
}

// Counts the elements in use, not the reserved capacity, and leaves out materials and colour
// records. Holders without a mesh add nothing.
std::size_t GetGeosetMemorySize(const Model& model) {
    std::size_t bytes = sizeof(Model);
    for (const GeosetHolder& holder : model.geosets) {
        if (!holder.mesh) continue;
        const GeosetMesh& mesh = *holder.mesh;
        bytes += sizeof(GeosetHolder) + sizeof(GeosetMesh) + mesh.positions.size() * sizeof(Float3) +
                 mesh.normals.size() * sizeof(Float3) + mesh.indices.size() * sizeof(std::uint16_t);
        // The sizeof operand is not evaluated, so an empty set is not read and adds zero.
        for (const auto& set : mesh.coordinateSets) bytes += set.size() * sizeof(set[0]);
    }
    return bytes;
}

}  // namespace tessera
