// Ground heights at world points: interpolated from the grid points, as the ground mesh draws
// them, averaged, and sampled from the precomputed height layers and surface grid
// (terrain_height_grids.h).

#include <algorithm>

#include "base/game_constants.h"
#include "base/real_math.h"
#include "base/shared_constants.h"
#include "pathing/cell_index.h"
#include "world/terrain/terrain.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;

}  // namespace

// The point is taken relative to the square's low corner, and the corners come in the order (0,
// 0), (1, 0), (0, 1), (1, 1). The blended height is added to point.z, so a caller that wants the
// height alone must start from z = 0. A point outside the square leaves point and normalOut
// untouched.
void InterpolateQuadHeight(Vector3& point, const float corners[4], const bool withNormal, Vector3* normalOut,
                           const Vector3* cornerNormals) {
    const float fx = point.x / kCell;
    const float fy = point.y / kCell;
    // Both edges count as inside. The test is written as a negation so that a NaN coordinate fails
    // it and returns as well.
    if (!(fx >= 0.0f && fx <= 1.0f && fy >= 0.0f && fy <= 1.0f)) return;
    // The weights add up to one, so blending the differences from the lowest corner gives the same
    // surface as blending the corners themselves. On a flat square the differences are all zero,
    // and the result is exactly the corner height, free of rounding from the weights.
    const float m = std::min({corners[0], corners[1], corners[2], corners[3]});
    const float w0 = (1.0f - fx) * (1.0f - fy);
    const float w1 = fx * (1.0f - fy);
    const float w2 = (1.0f - fx) * fy;
    const float w3 = fx * fy;
    point.z +=
        m + w0 * (corners[0] - m) + w1 * (corners[1] - m) + w2 * (corners[2] - m) + w3 * (corners[3] - m);
    if (!withNormal || normalOut == nullptr || cornerNormals == nullptr) return;
    Vector3 n{
        w0 * cornerNormals[0].x + w1 * cornerNormals[1].x + w2 * cornerNormals[2].x + w3 * cornerNormals[3].x,
        w0 * cornerNormals[0].y + w1 * cornerNormals[1].y + w2 * cornerNormals[2].y + w3 * cornerNormals[3].y,
        w0 * cornerNormals[0].z + w1 * cornerNormals[1].z + w2 * cornerNormals[2].z +
            w3 * cornerNormals[3].z};
    const float length = RealSqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Corner normals that cancel out give a zero length; the zero vector is then stored as it is
    // instead of being divided by zero.
    if (length > 0.0f) n = {n.x / length, n.y / length, n.z / length};
    *normalOut = n;
}

float Terrain::GetCellHeight(const Vector3& point, const int parts) const {
    if (grid_.Width() == 0 || grid_.Height() == 0 || grid_.Cells().empty()) return 0.0f;
    const TerrainCell& first = grid_.Cells().front();
    std::int32_t col = CellTowardZero((point.x - first.WorldX()) / kCell);
    std::int32_t row = CellTowardZero((point.y - first.WorldY()) / kCell);
    // The far edge belongs to the last cell; anything else outside (negative ones included, as
    // unsigned values) answers 0.
    if (col == grid_.Width()) col = grid_.Width() - 1;
    if (row == grid_.Height()) row = grid_.Height() - 1;
    if (static_cast<std::uint32_t>(col) >= static_cast<std::uint32_t>(grid_.Width()) ||
        static_cast<std::uint32_t>(row) >= static_cast<std::uint32_t>(grid_.Height())) {
        return 0.0f;
    }
    // The mesh bit takes over the whole query: the other bits of parts are not passed on, and both
    // surfaces work from kHeightFull. The inner first is the low corner of the square found,
    // hiding the grid's first cell above.
    if ((parts & kHeightMesh) != 0) {
        const TerrainCell& first = *grid_.GetCellAt(col, row);
        const bool piece =
            first.Has(kCellShaped) || IsCliffSquare(col, row) || Ramps().IsRampSquare(col, row);
        return piece ? GetCliffSurfaceHeight(point) : GetChunkMeshHeight(point);
    }
    // The grid holds one more point than squares along each axis, so col + 1 and row + 1 exist
    // even for the last square.
    const TerrainCell& c0 = *grid_.GetCellAt(col, row);
    const float corners[4] = {GetCellHeightParts(c0, parts),
                              GetCellHeightParts(*grid_.GetCellAt(col + 1, row), parts),
                              GetCellHeightParts(*grid_.GetCellAt(col, row + 1), parts),
                              GetCellHeightParts(*grid_.GetCellAt(col + 1, row + 1), parts)};
    // Starting at z = 0 makes the result the height alone. It also settles points that the
    // rounding or the far edge step put into a square they do not lie in: half a cell before the
    // first column gives fx = -0.5, half a cell past the far edge 1.5, and both are refused below
    // and answer 0.
    Vector3 offset{point.x - c0.WorldX(), point.y - c0.WorldY(), 0.0f};
    InterpolateQuadHeight(offset, corners, false, nullptr, nullptr);
    return offset.z;
}

// The two ground triangles of a cell square split along its (1, 0) - (0, 1) diagonal, as the
// chunk mesh draws them. Worked out from the grid points, so the answer never depends on which
// chunks have geometry.
float Terrain::GetChunkMeshHeight(const Vector3& point) const {
    if (grid_.Width() == 0 || grid_.Height() == 0 || grid_.Cells().empty()) return 0.0f;
    const float gx = (point.x - grid_.Bounds().minX) / kCell;
    const float gy = (point.y - grid_.Bounds().minY) / kCell;
    std::int32_t col = CellTowardZero(gx);
    std::int32_t row = CellTowardZero(gy);
    if (col == grid_.Width()) col = grid_.Width() - 1;
    if (row == grid_.Height()) row = grid_.Height() - 1;
    // The signs are tested on gx and gy, not on col and row, because -0.5 rounds toward zero to
    // column 0 and would pass for a point inside.
    if (!(gx >= 0.0f && gy >= 0.0f) || col >= grid_.Width() || row >= grid_.Height()) return 0.0f;
    const float fx = gx - static_cast<float>(col);
    const float fy = gy - static_cast<float>(row);
    const float h0 = GetCellHeightParts(*grid_.GetCellAt(col, row), kHeightFull);
    const float h1 = GetCellHeightParts(*grid_.GetCellAt(col + 1, row), kHeightFull);
    const float h2 = GetCellHeightParts(*grid_.GetCellAt(col, row + 1), kHeightFull);
    const float h3 = GetCellHeightParts(*grid_.GetCellAt(col + 1, row + 1), kHeightFull);
    // Each triangle is a plane through its three corners, measured from h0 or from h3. On the
    // diagonal itself, where fx + fy = 1, both formulas come to fx * h1 + fy * h2, so the surface
    // has no step there.
    if (fx + fy <= 1.0f) return h0 + fx * (h1 - h0) + fy * (h2 - h0);
    return h3 + (1.0f - fx) * (h2 - h3) + (1.0f - fy) * (h1 - h3);
}

// Finds the height of a cliff or ramp piece by casting a ray straight up from kMeshProbeHeight;
// the distance to the hit is added to that start height.
float Terrain::GetCliffSurfaceHeight(const Vector3& point) const {
    const std::int32_t col = CellTowardZero((point.x - grid_.Bounds().minX) / kCell);
    const std::int32_t row = CellTowardZero((point.y - grid_.Bounds().minY) / kCell);
    const TerrainPiece* const piece = FindPieceAt(col, row);
    float distance = 0.0f;
    const Vector3 start{point.x, point.y, names::kMeshProbeHeight};
    if (piece != nullptr && RayHitsPiece(*piece, start, {0.0f, 0.0f, 1.0f}, distance))
        return start.z + distance;
    // No piece, or a ray that misses it, falls back to the corner blend. kHeightMesh must stay out
    // of the parts here, or GetCellHeight would call this method again without end.
    return GetCellHeight(point, kHeightFull);
}

// The mean over grid points, not over area. Both ends are included: from the grid's low edge to
// two cells further, columns 0, 1 and 2 count. The clamp runs up to Width and Height since there
// is a point on the far edge, and an area wholly outside reads the nearest border points.
float Terrain::GetAverageHeight(const WorldRect& area) const {
    if (grid_.Cells().empty()) return 0.0f;
    const auto column = [this](const float x) {
        return std::clamp(CellTowardZero((x - grid_.Bounds().minX) / kCell), 0, grid_.Width());
    };
    const auto row = [this](const float y) {
        return std::clamp(CellTowardZero((y - grid_.Bounds().minY) / kCell), 0, grid_.Height());
    };
    const std::int32_t col0 = column(area.minX);
    const std::int32_t col1 = column(area.maxX);
    const std::int32_t row0 = row(area.minY);
    const std::int32_t row1 = row(area.maxY);
    float sum = 0.0f;
    std::int32_t count = 0;
    for (std::int32_t r = row0; r <= row1; ++r) {
        for (std::int32_t c = col0; c <= col1; ++c) {
            sum += GetCellHeightParts(*grid_.GetCellAt(c, r), kHeightFull);
            ++count;
        }
    }
    // An area whose ends are reversed can leave the loops without a single point.
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

float Terrain::GetCellSlopeAngle(const std::int32_t col, const std::int32_t row) const {
    // With the low and the high corner of the square present, the two between them are too, so the
    // loop below can use its pointers unchecked.
    if (grid_.GetCellAt(col, row) == nullptr || grid_.GetCellAt(col + 1, row + 1) == nullptr) return 0.0f;
    int lowest = 0;
    int highest = 0;
    float heights[4];
    for (int corner = 0; corner < 4; ++corner) {
        heights[corner] = grid_.GetCellAt(col + (corner & 1), row + (corner >> 1))->Height();
        // Bit 0 of corner is the column step and bit 1 the row step. The strict comparisons keep
        // the first of equal corners, which decides the run: with corner 3 alone raised, lowest
        // stays 0 and the pair is diagonal.
        if (heights[corner] < heights[lowest]) lowest = corner;
        if (heights[corner] > heights[highest]) highest = corner;
    }
    const bool diagonal = (lowest & 1) != (highest & 1) && (lowest >> 1) != (highest >> 1);
    const float run = diagonal ? kCell * kSqrtTwo : kCell;
    return RealAtan2((heights[highest] - heights[lowest]) / run, 1.0f) * kRadiansToDegrees;
}

// Selectors -1 and -2 read the live grid points unless the mode is 0, where both take the same
// sample of layer 0. Any value without a case of its own is a layer number, and one outside the
// layers answers 0.
float Terrain::GetSurfaceHeight(const Vector3& point, const int selector) const {
    switch (selector) {
        case -3:
            return heightGrids_.SurfaceHeight(grid_.Bounds(), point);
        case -2:
            return mode_ != 0 ? GetCellHeight(point, kHeightNoDeformation)
                              : heightGrids_.LayerHeight(grid_.Bounds(), point, 0);
        case -1:
            return mode_ != 0 ? GetCellHeight(point, kHeightFull)
                              : heightGrids_.LayerHeight(grid_.Bounds(), point, 0);
        default:
            return heightGrids_.LayerHeight(grid_.Bounds(), point, selector);
    }
}

void Terrain::RebuildHeightLayers() {
    BuildHeightLayers(false, names::kRebuiltHeightLevels);
    // With refreshLayer_ at -1 the layers are still rebuilt, but no chunk is marked as changed.
    if (refreshLayer_ != -1) MarkAllChunks(kChangeHeightLayers);
}

}  // namespace tessera
