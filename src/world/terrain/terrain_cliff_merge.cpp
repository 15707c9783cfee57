// Outside the editor a chunk's one-square cliff models are drawn as one model, one mesh per
// texture, so the chunk's cliffs cost one draw per material rather than one per square.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/real_math.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

// Folds a chunk's one-square pieces whose meshes are all of kind 1 into a single piece over their
// common rectangle. Terrain::MergeChunkCliffPieces picks those pieces and copies their meshes into
// meshes grouped by texture, while AppendBatch renumbers the indices. Model-space vertices are
// shifted on the way, so that PlacePieceMeshes, which sees only the merged rectangle, still puts
// each one at its own square. The pieces must already be placed and textured, because world
// positions and normals are copied as they are and the texture decides the grouping.
constexpr int kTriangleStrip = 4;
// One draw's indices are 16-bit.
constexpr std::size_t kMaxMeshVertices = 0x10000;

bool Mergeable(const TerrainPiece& piece) {
    if (piece.row0 != piece.row1 || piece.col0 != piece.col1 || piece.meshes.empty()) return false;
    return std::all_of(piece.meshes.begin(), piece.meshes.end(),
                       [](const TerrainModelMesh& mesh) { return mesh.kind == 1; });
}

const platform::objects::RefObject* FirstTexture(const TerrainModelMesh& mesh) {
    return mesh.layers.empty() ? nullptr : mesh.layers.front().texture.Get();
}

// A merged mesh keeps one batch per primitive, so lists and strips never share an index run. base
// is the vertex count before the source mesh was added: index 3 with base 12 becomes 15.
void AppendBatch(TerrainModelMesh& merged, const TerrainModelBatch& batch, const std::size_t base) {
    auto target = std::find_if(merged.batches.begin(), merged.batches.end(),
                               [&](const TerrainModelBatch& b) { return b.primitive == batch.primitive; });
    if (target == merged.batches.end()) {
        merged.batches.push_back({batch.primitive, {}, nullptr});
        target = merged.batches.end() - 1;
    } else if (batch.primitive == kTriangleStrip && !target->indices.empty() && !batch.indices.empty()) {
        // Degenerate triangles join the strips; one more keeps the winding of the next strip.
        const auto first = static_cast<std::uint16_t>(batch.indices.front() + base);
        // Winding alternates along a strip, so the next strip has to begin at an even offset.
        // After 4 indices two extra ones put it at 6; after 5 a third moves it from 7 to 8. The
        // parity must be read before the pushes change the size.
        const bool odd = target->indices.size() % 2 != 0;
        target->indices.push_back(target->indices.back());
        target->indices.push_back(first);
        if (odd) target->indices.push_back(first);
    }
    for (const std::uint16_t index : batch.indices) target->indices.push_back(static_cast<std::uint16_t>(index + base));
}

}  // namespace

void Terrain::MergeChunkCliffPieces(TerrainChunk& chunk) {
    std::vector<TerrainPiece> kept;
    std::vector<TerrainPiece> merging;
    for (TerrainPiece& piece : chunk.pieces) (Mergeable(piece) ? merging : kept).push_back(std::move(piece));
    // A lone piece gains nothing from merging, so it goes back unchanged, behind the kept pieces.
    if (merging.size() < 2) {
        chunk.pieces = std::move(kept);
        for (TerrainPiece& piece : merging) chunk.pieces.push_back(std::move(piece));
        return;
    }
    TerrainPiece merged;
    merged.kind = TerrainPiece::kCliff;
    merged.row0 = merged.col0 = INT32_MAX;
    merged.row1 = merged.col1 = INT32_MIN;
    for (const TerrainPiece& piece : merging) {
        merged.row0 = std::min(merged.row0, piece.row0);
        merged.col0 = std::min(merged.col0, piece.col0);
        merged.row1 = std::max(merged.row1, piece.row1);
        merged.col1 = std::max(merged.col1, piece.col1);
    }
    int rangeLow = 0;
    int rangeHigh = 0;
    // PlacePieceMeshes later takes its base height from this same rectangle, so the shifts must be
    // measured from the rectangle's lowest level and not from the lowest piece.
    GetAreaLevelRange({merged.row0, merged.col0, merged.row1, merged.col1}, rangeLow, rangeHigh);
    // The model-space shift that places a square's model at its own square from the merged
    // model's first square and lowest level (the inverse of the model's turn).
    const float c = RealCos(names::kPieceAngle);
    const float s = RealSin(names::kPieceAngle);
    for (TerrainPiece& piece : merging) {
        int low = 0;
        int high = 0;
        GetAreaLevelRange({piece.row0, piece.col0, piece.row1, piece.col1}, low, high);
        const float dx = static_cast<float>(piece.col0 - merged.col0) * names::kTerrainCellSize;
        const float dy = static_cast<float>(piece.row0 - merged.row0) * names::kTerrainCellSize;
        // A square whose lowest level is 3 in a rectangle whose lowest is 2 is raised by one layer
        // height.
        const Vector3 shift{c * dx + s * dy, -s * dx + c * dy, static_cast<float>(low - rangeLow) * names::kLayerHeight};
        for (TerrainModelMesh& mesh : piece.meshes) {
            const platform::objects::RefObject* const texture = FirstTexture(mesh);
            // Meshes without layers compare as a null texture and so join each other. A mesh that
            // would pass the vertex limit starts another target with the same texture.
            auto target = std::find_if(merged.meshes.begin(), merged.meshes.end(), [&](const TerrainModelMesh& m) {
                return FirstTexture(m) == texture && m.positions.size() + mesh.positions.size() <= kMaxMeshVertices;
            });
            if (target == merged.meshes.end()) {
                TerrainModelMesh fresh;
                fresh.layers = mesh.layers;
                fresh.kind = mesh.kind;
                merged.meshes.push_back(std::move(fresh));
                target = merged.meshes.end() - 1;
            }
            const std::size_t base = target->positions.size();
            // Only the model-space copy is shifted. The positions below are already in the world,
            // and the next placing recomputes them from this copy.
            for (const Vector3& p : mesh.modelPositions)
                target->modelPositions.push_back({p.x + shift.x, p.y + shift.y, p.z + shift.z});
            target->positions.insert(target->positions.end(), mesh.positions.begin(), mesh.positions.end());
            target->normals.insert(target->normals.end(), mesh.normals.begin(), mesh.normals.end());
            target->texCoords.insert(target->texCoords.end(), mesh.texCoords.begin(), mesh.texCoords.end());
            for (const TerrainModelBatch& batch : mesh.batches) AppendBatch(*target, batch, base);
        }
    }
    // The merged piece goes last, so FindPieceAt, which returns the first match, prefers a kept
    // piece that lies inside the merged rectangle.
    chunk.pieces = std::move(kept);
    chunk.pieces.push_back(std::move(merged));
}

}  // namespace tessera
