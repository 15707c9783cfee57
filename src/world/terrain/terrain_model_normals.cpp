// The normals of a chunk's cliff and ramp models: smoothed across the seams of neighbouring ones (so lit cliffs
// show no hard edge where two models meet), and drawn as short lines for inspection.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/graphics_hooks.h"
#include "base/render_statistics.h"
#include "base/standard_colors.h"
#include "gfx/device_facade.h"
#include "world/editing/terrain_console.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

// Names a vertex by mesh and index, so one group can span meshes of two pieces. The pointer is
// borrowed from a piece's mesh list, which must not grow while a group is in use.
struct VertexRef {
    TerrainModelMesh* mesh = nullptr;
    std::size_t index = 0;
};

float DistanceSquared(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// The vertices of the meshes near the point (the skipped mesh left out).
void CollectNear(std::vector<TerrainModelMesh>& meshes, const TerrainModelMesh* skipped, const Vector3& point,
                 std::vector<VertexRef>& out) {
    for (TerrainModelMesh& mesh : meshes) {
        if (&mesh == skipped) continue;
        // A mesh with fewer normals than positions takes part only as far as both exist, and one
        // without normals not at all.
        const std::size_t count = std::min(mesh.positions.size(), mesh.normals.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (DistanceSquared(mesh.positions[i], point) <= names::kPieceNormalWeldDistanceSquared)
                out.push_back({&mesh, i});
        }
    }
}

// Works in place: a normal written for one vertex is what later vertices read, so the result
// depends on the order of the meshes. A vertex's own mesh is skipped when its group is gathered
// from the piece, so two close vertices of one mesh do not pull each other in there.
void SmoothAgainst(TerrainPiece& piece, TerrainPiece& neighbour) {
    std::vector<VertexRef> group;
    for (TerrainModelMesh& mesh : piece.meshes) {
        const std::size_t count = std::min(mesh.positions.size(), mesh.normals.size());
        for (std::size_t i = 0; i < count; ++i) {
            group.clear();
            group.push_back({&mesh, i});
            CollectNear(piece.meshes, &mesh, mesh.positions[i], group);
            CollectNear(neighbour.meshes, nullptr, mesh.positions[i], group);
            // A vertex with no partner keeps its normal as it stands, without even being
            // normalised.
            if (group.size() < 2) continue;
            Vector3 sum{0.0f, 0.0f, 0.0f};
            for (const VertexRef& v : group) {
                const Vector3& n = v.mesh->normals[v.index];
                sum = {sum.x + n.x, sum.y + n.y, sum.z + n.z};
            }
            // Dividing the sum by its length gives the mean direction: (1, 0, 0) and (0, 0, 1) sum
            // to length 1.414 and become (0.707, 0, 0.707).
            const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
            // Opposed normals cancel: there is no direction to share.
            if (!(length > 0.0f)) continue;
            const Vector3 unit{sum.x / length, sum.y / length, sum.z / length};
            // The whole group gets the identical vector, including the neighbour's vertices, so
            // both sides of the seam are lit alike.
            for (const VertexRef& v : group) v.mesh->normals[v.index] = unit;
        }
    }
}

}  // namespace

TerrainPiece* Terrain::FindPieceAt(const std::int32_t x, const std::int32_t y) {
    // std::as_const selects the const overload; without it this method would call itself forever.
    // Casting the const away again is allowed because this object is not const here.
    return const_cast<TerrainPiece*>(std::as_const(*this).FindPieceAt(x, y));
}

void Terrain::SmoothPieceNormals(TerrainChunk& chunk) {
    static constexpr std::int32_t kNeighbours[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (TerrainPiece& piece : chunk.pieces) {
        for (const auto& offset : kNeighbours) {
            TerrainPiece* const neighbour = FindPieceAt(piece.col0 + offset[0], piece.row0 + offset[1]);
            // A lookup that lands on the same piece is skipped, since its vertices would otherwise
            // enter each group a second time.
            if (neighbour == nullptr || neighbour == &piece) continue;
            SmoothAgainst(piece, *neighbour);
        }
    }
}

void DrawTerrainPieceNormals(const TerrainPiece& piece) {
    std::vector<Vector3> ends;
    for (const TerrainModelMesh& mesh : piece.meshes) {
        const std::size_t count = std::min(mesh.positions.size(), mesh.normals.size());
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3& p = mesh.positions[i];
            const Vector3& n = mesh.normals[i];
            const float length = names::kPieceNormalLength;
            // Each vertex adds two points, its position and the tip of its normal, which the line
            // list below joins as one line.
            ends.push_back(p);
            ends.push_back({p.x + n.x * length, p.y + n.y * length, p.z + n.z * length});
        }
    }
    // One draw's indices are 16-bit.
    if (ends.empty() || ends.size() > 0xFFFFu) return;
    // The points come in pairs, so at most 65534 of them, or 32767 normals, get this far; a larger
    // piece draws nothing. The indices simply count upwards.
    std::vector<std::uint16_t> indices(ends.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint16_t>(i);
    static const Vector3 kUp{0.0f, 0.0f, 1.0f};
    // The single up vector is passed with a stride of 0, so no normal per point has to be built.
    SetVertexArrays(static_cast<int>(ends.size()), ends.data(), sizeof(Vector3), &kUp, 0, nullptr, 0, nullptr, 0,
                    nullptr, 0, nullptr, 0);
    BindTextureForDrawing(GetCachedOpaqueColorTexture(names::kPieceNormalColour), 0, 0);
    DrawIndexedPrimitives(kPrimitiveLineList, static_cast<int>(indices.size()), indices.data());
    // The arrays were set from the local vector, so they are released before it goes out of scope.
    ReleaseVertexArrays();
}

}  // namespace tessera
