/*
 * Turns a model path into meshes that own their device buffers. LoadTerrainModel first checks that
 * the file exists, then copies the geosets of the cached model, and falls back to a square shaped
 * by the name when the model does not read or has no geosets. False therefore means only a path
 * that is null, empty or not found. Batches leave here with null buffers; once one is set, its
 * mesh destroys it, which is why meshes can be moved but not copied.
 */
#include "model/terrain_model.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "gfx/device_facade.h"
#include "model/model_cache.h"
#include "model/model_load_log.h"
#include "platform/support/archives.h"

namespace tessera {

namespace {

constexpr float kCellSize = 128.0f;
constexpr float kLevelHeight = 128.0f;

// The corner heights of a cliff model from the four letters before its last digit: corners in the
// order (0, 1), (1, 1), (1, 0), (0, 0). False when the name has no such ending.
bool CliffCornerLevels(const std::string& name, float levels[4]) {
    const std::size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    // Four letters and a digit are the least a stem can hold. The cast keeps isdigit defined for
    // bytes above 127, which a signed char would pass as negative numbers.
    if (stem.size() < 5 || !std::isdigit(static_cast<unsigned char>(stem.back()))) return false;
    const std::string letters = stem.substr(stem.size() - 5, 4);
    // Entry i is the corner that letter i sets, counted as x + 2 * y, the order in which
    // LoadTerrainModel builds its vertices. For "BBAA0" the first two letters raise corners 2 and
    // 3, the edge at y = 1, to 128, and corners 1 and 0 stay at 0.
    static constexpr int kCorner[4] = {2, 3, 1, 0};
    for (int i = 0; i < 4; ++i) {
        if (letters[static_cast<std::size_t>(i)] < 'A' || letters[static_cast<std::size_t>(i)] > 'C')
            return false;
        levels[kCorner[i]] = static_cast<float>(letters[static_cast<std::size_t>(i)] - 'A') * kLevelHeight;
    }
    return true;
}

}  // namespace

TerrainModelMesh::TerrainModelMesh(TerrainModelMesh&& other) noexcept
    : layers(std::move(other.layers)),
      modelPositions(std::move(other.modelPositions)),
      positions(std::move(other.positions)),
      normals(std::move(other.normals)),
      texCoords(std::move(other.texCoords)),
      batches(std::move(other.batches)),
      kind(other.kind) {
    // The buffers are raw pointers, so the source must keep no batch: its destructor would destroy
    // buffers that now belong to this mesh.
    other.batches.clear();
}

TerrainModelMesh& TerrainModelMesh::operator=(TerrainModelMesh&& other) noexcept {
    if (this == &other) return *this;
    // Assigning over the batches would drop their raw pointers with the buffers still alive, so
    // the old buffers go first.
    ReleaseBuffers();
    layers = std::move(other.layers);
    modelPositions = std::move(other.modelPositions);
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    texCoords = std::move(other.texCoords);
    batches = std::move(other.batches);
    other.batches.clear();
    kind = other.kind;
    return *this;
}

TerrainModelMesh::~TerrainModelMesh() {
    ReleaseBuffers();
}

void TerrainModelMesh::ReleaseBuffers() {
    for (TerrainModelBatch& batch : batches) {
        if (batch.buffer == nullptr) continue;
        DestroyVertexBuffer(batch.buffer);
        // The null makes a later call, or the destructor, pass over this batch. Its indices stay.
        batch.buffer = nullptr;
    }
}

bool TerrainModelExists(const char* path) {
    return path != nullptr && path[0] != '\0' && platform::support::ArchiveFileExists(path);
}

namespace {

// The meshes of a model read through the model cache: each geoset's positions, normals, first
// texture-coordinate set, triangle list and strip groups, and its material's layers.
bool MeshesFromModel(const Model& model, std::vector<TerrainModelMesh>& out) {
    for (const GeosetHolder& holder : model.geosets) {
        const GeosetMesh& source = *holder.mesh;
        TerrainModelMesh mesh;
        for (std::size_t i = 0; i < source.positions.size(); ++i) {
            const Float3& p = source.positions[i];
            mesh.modelPositions.push_back({p[0], p[1], p[2]});
            // A vertex without a normal of its own gets one pointing straight up.
            const Float3 n = i < source.normals.size() ? source.normals[i] : Float3{0, 0, 1};
            mesh.normals.push_back({n[0], n[1], n[2]});
            const bool coords = !source.coordinateSets.empty();
            mesh.texCoords.push_back(coords ? source.coordinateSets[0][i][0] : 0.0f);
            mesh.texCoords.push_back(coords ? source.coordinateSets[0][i][1] : 0.0f);
        }
        mesh.positions = mesh.modelPositions;
        std::size_t first = 0;
        for (const MeshPrimitive& group : source.groups) {
            const std::size_t end = first + static_cast<std::size_t>(group.indexCount);
            if (group.kind == 3 || group.kind == 4) {
                mesh.batches.push_back({group.kind, std::vector<std::uint16_t>(source.indices.begin() + static_cast<std::ptrdiff_t>(first),
                                                                               source.indices.begin() + static_cast<std::ptrdiff_t>(end)),
                                        nullptr});
            }
            // The groups are consecutive runs of one index array, so the start moves on past a
            // skipped kind too. With counts 3 and 6, the second group takes indices 3 to 8.
            first = end;
        }
        const Material& material = *model.materials[static_cast<std::size_t>(source.material)];
        for (std::size_t k = 0; k < material.layers.size(); ++k) {
            const std::int32_t id = material.descriptors->descriptors[k].replaceableId[0];
            // A layer with a replaceable id keeps an empty texture beside the id; descriptor k
            // belongs to layer k.
            mesh.layers.push_back({id != 0 ? TextureRef() : material.layers[k].textures[0], id});
        }
        out.push_back(std::move(mesh));
    }
    return !out.empty();
}

}  // namespace

bool LoadTerrainModel(const char* path, std::vector<TerrainModelMesh>& out) {
    out.clear();
    if (!TerrainModelExists(path)) return false;
    ModelLoadOptions options{kLoadNoAnimation};
    if (const ModelRef model = ModelCache::Load(path, &options, nullptr)) {
        if (MeshesFromModel(*model, out)) return true;
        out.clear();
    }
    // A file that does not read as a model (its name is in the log) gets the placeholder piece.
    // One cell square of two triangles: corners (0, 0), (1, 0), (0, 1), (1, 1).
    float levels[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // A name that does not end in a digit leaves all four levels at 0, which gives a flat square.
    CliffCornerLevels(path, levels);
    TerrainModelMesh mesh;
    // Bit 0 of k is x and bit 1 is y, so k = 2 is the corner (0, 128) with texture coordinates (0,
    // 1).
    for (int k = 0; k < 4; ++k) {
        const float x = static_cast<float>(k & 1) * kCellSize;
        const float y = static_cast<float>(k >> 1) * kCellSize;
        mesh.modelPositions.push_back({x, y, levels[k]});
        mesh.normals.push_back({0.0f, 0.0f, 1.0f});
        mesh.texCoords.push_back(static_cast<float>(k & 1));
        mesh.texCoords.push_back(static_cast<float>(k >> 1));
    }
    mesh.positions = mesh.modelPositions;
    mesh.layers.push_back({TextureRef(), kCliffTextureId});
    // Both triangles share the edge between corners 1 and 2 and wind counter-clockwise seen from
    // above.
    mesh.batches.push_back({3, {0, 1, 2, 2, 1, 3}, nullptr});
    out.push_back(std::move(mesh));
    return true;
}

}  // namespace tessera
