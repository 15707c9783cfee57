/*
 * Loads each piece model once per memo and hands out copies of its meshes, so callers can change
 * theirs without touching the kept ones.
 */
#include "world/terrain/terrain_settled_grid_memo.h"

namespace tessera {

namespace {

// Every field of a freshly loaded mesh; its batches have no device buffers yet.
TerrainModelMesh CopyLoadedMesh(const TerrainModelMesh& source) {
    TerrainModelMesh copy;
    copy.layers = source.layers;
    copy.modelPositions = source.modelPositions;
    copy.positions = source.positions;
    copy.normals = source.normals;
    copy.texCoords = source.texCoords;
    copy.batches.reserve(source.batches.size());
    for (const TerrainModelBatch& batch : source.batches)
        copy.batches.push_back({batch.primitive, batch.indices, nullptr});
    copy.kind = source.kind;
    return copy;
}

}  // namespace

bool LoadTerrainModelOnce(SettledGridMemo* const memo, const char* const path,
                          std::vector<TerrainModelMesh>& out) {
    // Without a memo every call loads afresh.
    if (memo == nullptr || path == nullptr) return LoadTerrainModel(path, out);
    auto [kept, added] = memo->models.try_emplace(path);
    // A model that fails to load stays as an empty entry, so it is not tried again and later calls
    // return false too.
    if (added) LoadTerrainModel(path, kept->second);
    out.clear();
    out.reserve(kept->second.size());
    for (const TerrainModelMesh& mesh : kept->second) out.push_back(CopyLoadedMesh(mesh));
    return !out.empty();
}

}  // namespace tessera
