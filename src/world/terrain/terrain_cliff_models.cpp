// A chunk's cliff pieces: the cliff models over its cliff squares (ramps and shaping doodads add theirs),
// placed at the level base of their squares, the ground tile each cliff corner shows, and their
// drawing and picking.

#include <algorithm>
#include <cstdio>

#include "base/debug_flags.h"
#include "base/editor_mode.h"
#include "base/game_text.h"
#include "base/real_math.h"
#include "base/render_statistics.h"
#include "gfx/device_facade.h"
#include "gfx/geometry.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/tile_data_tables.h"
#include "pathing/cell_index.h"
#include "world/editing/terrain_console.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_deformations.h"

namespace tessera {

namespace names = world_names;

namespace {

// Builds, places, draws and picks the cliff pieces of terrain chunks. BuildChunkPieces turns each
// unshaped square into a ramp or cliff piece; CreateCliffPiece derives a model name from the
// corner levels, loads the model and hands it to PlacePieceMeshes, which computes world positions
// from the model-space ones. RefreshChunkPieces repeats the placing when the ground moves and
// renews the device buffers that DrawCliffPieces prefers over plain vertex arrays.
// SetCliffGroundTiles separately records in each corner's cell which ground tile the cliff shows
// there. Corner arrays share one order: k = 0 to 3 is (0,0), (1,0), (0,1), (1,1).
constexpr std::int32_t kCornerX[4] = {0, 1, 0, 1};
constexpr std::int32_t kCornerY[4] = {0, 0, 1, 1};
constexpr int kMaxVariations = 4;
// The debug flag that merges a chunk's cliff pieces outside the editor.
constexpr int kMergePiecesDebugFlag = 5;
// Piece vertices for the device: position, normal, one texture coordinate.
constexpr int kPieceVertexLayout = 2;
constexpr int kTriangleList = 3;
// The ground-tile nibble of a corner next to no piece, and of one whose cliff shows none.
constexpr std::uint8_t kGroundUnset = 14;
constexpr std::uint8_t kGroundNone = 15;

// Reads the four relative levels as a base-3 number, so each must be 0, 1 or 2 and the result is 0
// to 80. The weights follow the letter order of the model name, corners 2, 3, 1, 0: levels {0, 0,
// 1, 1} give 27 + 9 = 36 and the letters BBAA.
int PatternIndex(const int relative[4]) {
    return relative[0] + 3 * relative[1] + 27 * relative[2] + 9 * relative[3];
}

// UploadPieceBuffers writes this struct straight into locked device memory, so its fields must
// keep the order and size that kPieceVertexLayout stands for.
struct PieceVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

}  // namespace

void Terrain::BuildChunkPieces(TerrainChunk& chunk) {
    chunk.pieces.clear();
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    for (std::int32_t x = range.col0; x < range.col1; ++x) {
        for (std::int32_t y = range.row0; y < range.row1; ++y) {
            // Shaped squares get no piece of their own here; AddChunkShapingPieces adds the
            // chunk's shaping pieces after the loop.
            if (grid_.GetCellAt(x, y)->Has(kCellShaped)) continue;
            if (Ramps().IsRampSquare(x, y)) {
                AddRampPiece(x, y, chunk.pieces);
            } else {
                AddCliffPiece(x, y, chunk.pieces);
            }
        }
    }
    AddChunkShapingPieces(chunk);
    // Smoothing works on the separate pieces, so it comes before the merge, which then copies the
    // smoothed normals.
    if (GetTerrainToggle(kToggleSmoothPieceNormals) != 0) SmoothPieceNormals(chunk);
    if (GetEditorModeFlag() == 0 && GetDebugFlag(kMergePiecesDebugFlag) != 0) MergeChunkCliffPieces(chunk);
}

void Terrain::AddCliffPiece(const std::int32_t x, const std::int32_t y, std::vector<TerrainPiece>& pieces) {
    if (!IsCliffSquare(x, y)) return;
    int levels[4];
    for (int k = 0; k < 4; ++k) levels[k] = CornerLevel(x + kCornerX[k], y + kCornerY[k]);
    int type = 0;
    int variation = 0;
    GetSquareCliffType(x, y, type, variation);
    CreateCliffPiece(x, y, levels, type, variation, pieces);
}

// Adds at most one piece. Nothing is added for an unknown cliff type, a flat square, a top above
// maxLayer_, a pattern without models or a model that fails to load.
void Terrain::CreateCliffPiece(const std::int32_t x, const std::int32_t y, const int levelsIn[4],
                               const int cliffIndex, const int variation, std::vector<TerrainPiece>& pieces) {
    if (cliffs_.At(cliffIndex) == nullptr) return;
    int levels[4] = {levelsIn[0], levelsIn[1], levelsIn[2], levelsIn[3]};
    const int lo = *std::min_element(levels, levels + 4);
    const int hi = *std::max_element(levels, levels + 4);
    // Steeper squares are drawn as two levels.
    if (hi - lo >= 3) {
        // Model names and PatternIndex know only levels 0 to 2 above the lowest corner. Levels {2,
        // 2, 5, 6} become {2, 2, 4, 4}, which gives relative levels {0, 0, 2, 2}.
        for (int& level : levels) level = std::min(level, lo + 2);
    }
    const int top = std::min(hi, lo + 2);
    if (top == lo || top > maxLayer_) return;
    int relative[4];
    for (int k = 0; k < 4; ++k) relative[k] = levels[k] - lo;
    const int count = CountCliffModelVariations(cliffIndex, relative);
    // Without any model of the pattern there is no piece (the missing model was reported).
    if (count <= 0) return;
    char name[300];
    // The variation wraps to the models that exist: variation 5 with 3 models uses model 2. The
    // check on count above also keeps this from dividing by zero.
    FormatCliffModelName(cliffIndex, relative, variation % count, name, sizeof name);
    TerrainPiece piece;
    if (!LoadPieceModel(name, piece.meshes)) return;
    piece.kind = TerrainPiece::kCliff;
    piece.row0 = piece.row1 = y;
    piece.col0 = piece.col1 = x;
    // First placing of a freshly loaded model, so its normals are turned too.
    PlacePieceMeshes(piece, true);
    const TextureRef texture = cliffs_.Texture(cliffIndex);
    for (TerrainModelMesh& mesh : piece.meshes) {
        for (TerrainModelLayer& layer : mesh.layers) {
            // Layers marked as replaceable take the texture of the square's cliff type, so one
            // model can serve several types. This must be done before MergeChunkCliffPieces groups
            // meshes by texture.
            if (layer.replaceableId == kCliffTextureId) layer.texture = texture;
        }
    }
    pieces.push_back(std::move(piece));
}

// Relative levels 0, 1 and 2 become the letters A, B and C, in the corner order 2, 3, 1, 0.
// Without a table or a cliff type the prefix stays empty.
void Terrain::FormatCliffModelName(const int cliffIndex, const int relative[4], const int variation,
                                   char* buffer, const std::size_t size) const {
    char prefix[260] = "";
    const CliffDataTable* const table = GetCliffDataTable();
    const TerrainCliffType* const type = cliffs_.At(cliffIndex);
    if (table != nullptr && type != nullptr) table->GetModelPath0(type->code, prefix, sizeof prefix);
    std::snprintf(buffer, size, names::kCliffModelFormat, prefix, static_cast<char>('A' + relative[2]),
                  static_cast<char>('A' + relative[3]), static_cast<char>('A' + relative[1]),
                  static_cast<char>('A' + relative[0]), variation, names::kModelExtension);
}

// Variations are numbered from 0 without gaps: the count stops at the first number for which
// neither the plain nor the alternate name exists. With models 0, 1 and 3 the result is 2. At most
// kMaxVariations are looked for.
int Terrain::CountCliffModelVariations(const int cliffIndex, const int relative[4]) {
    TerrainCliffType* const type = cliffs_.At(cliffIndex);
    if (type == nullptr) return 0;
    std::int32_t& cached = type->variationCounts[static_cast<std::size_t>(PatternIndex(relative))];
    // 0 means not counted yet; a pattern without any model is kept as -1, so it is not searched
    // for again at every build.
    if (cached != 0) return std::max(cached, 0);
    int count = 0;
    for (; count < kMaxVariations; ++count) {
        char name[300];
        FormatCliffModelName(cliffIndex, relative, count, name, sizeof name);
        const std::string alternate = std::string(name) + names::kModelAlternateSuffix;
        if (TerrainModelExists(name) || TerrainModelExists(alternate.c_str())) continue;
        // Only a pattern without even a first model is reported. A missing later number just ends
        // the count.
        if (count == 0) WarnFormatted(names::kMissingModelFormat, name, nullptr, 1);
        break;
    }
    cached = count != 0 ? count : -1;
    return count;
}

// Positions restart from the model-space copy, so placing a piece again does not add up earlier
// moves. Normals have no such copy and are turned in place: withNormals must be true only for the
// first placing, or they would be turned twice.
void Terrain::PlacePieceMeshes(TerrainPiece& piece, const bool withNormals) {
    int lo = 0;
    int hi = 0;
    // The base is the lowest level of the piece's whole rectangle. MergeChunkCliffPieces relies on
    // this when it works out its height shifts.
    GetAreaLevelRange({piece.row0, piece.col0, piece.row1, piece.col1}, lo, hi);
    for (TerrainModelMesh& mesh : piece.meshes) mesh.positions = mesh.modelPositions;
    const TerrainCell& first = *grid_.GetCellAt(piece.col0, piece.row0);
    const Vector3 position{first.WorldX(), first.WorldY(),
                           static_cast<float>(lo) * names::kLayerHeight + names::kLayerBase};
    TransformPiece(piece, position, names::kPieceAngle, withNormals);
    FitPieceToGround(piece, true);
}

void Terrain::TransformPiece(TerrainPiece& piece, const Vector3& position, const float angle,
                             const bool withNormals) {
    const float c = RealCos(angle);
    const float s = RealSin(angle);
    for (TerrainModelMesh& mesh : piece.meshes) {
        for (Vector3& p : mesh.positions) {
            // The right side is computed in full before it is assigned, so the new y still uses
            // the old x.
            p = {c * p.x - s * p.y + position.x, s * p.x + c * p.y + position.y, p.z + position.z};
        }
        if (!withNormals) continue;
        // Normals are directions, so they are turned but not moved.
        for (Vector3& n : mesh.normals) n = {c * n.x - s * n.y, s * n.x + c * n.y, n.z};
    }
}

// Timed deformations move the ground under pieces; the pieces follow them by the same offsets.
void Terrain::FitPieceToGround(TerrainPiece& piece, const bool snap) {
    // Without an active deformation the offsets would be zero, so the walk over the vertices is
    // skipped.
    if (deformations_ == nullptr || deformations_->ActiveCount() == 0) return;
    for (TerrainModelMesh& mesh : piece.meshes) {
        for (Vector3& p : mesh.positions) FitVertexToGround(p, snap);
    }
}

// Adds to vertex.z the height that deformations give the ground at that spot. Returns true only if
// the vertex was moved; outside the grid, or below the tolerance, it stays as it was.
bool Terrain::FitVertexToGround(Vector3& vertex, const bool snap) const {
    if (grid_.Width() == 0 || grid_.Height() == 0 || grid_.Cells().empty()) return false;
    const TerrainCell& first = grid_.Cells().front();
    std::int32_t col = CellTowardZero((vertex.x - first.WorldX()) / names::kTerrainCellSize);
    std::int32_t row = CellTowardZero((vertex.y - first.WorldY()) / names::kTerrainCellSize);
    // A vertex on the far border belongs to the last square: on a grid 32 wide, column 32 becomes
    // 31. Otherwise the border vertices of the last squares would be rejected as outside.
    if (col == grid_.Width()) col = grid_.Width() - 1;
    if (row == grid_.Height()) row = grid_.Height() - 1;
    // The unsigned casts turn negative numbers into very large ones, so one comparison rejects
    // both sides.
    if (static_cast<std::uint32_t>(col) >= static_cast<std::uint32_t>(grid_.Width()) ||
        static_cast<std::uint32_t>(row) >= static_cast<std::uint32_t>(grid_.Height())) {
        return false;
    }
    float corners[4];
    for (int k = 0; k < 4; ++k) {
        const TerrainCell& corner = *grid_.GetCellAt(col + kCornerX[k], row + kCornerY[k]);
        // Subtracting the height without deformation leaves the deformation's share alone, since
        // the piece already stands at its level.
        corners[k] = GetCellHeightParts(corner, kHeightDeformation) - GetCellHeightParts(corner, 0);
    }
    const TerrainCell& origin = *grid_.GetCellAt(col, row);
    Vector3 local{vertex.x - origin.WorldX(), vertex.y - origin.WorldY(), 0.0f};
    const float edge = names::kTerrainCellSize - names::kPieceSnapDistance;
    const bool nearX = local.x <= names::kPieceSnapDistance || local.x >= edge;
    const bool nearY = local.y <= names::kPieceSnapDistance || local.y >= edge;
    float offset = 0.0f;
    // Vertices close to a corner on both axes take that corner's offset exactly, so vertices of
    // neighbouring pieces that meet there move alike even if their positions differ slightly.
    if (snap && nearX && nearY) {
        // The index follows the corner order: near the far x edge and the low y edge it is 1 + 0 =
        // 1, corner (1,0).
        offset = corners[(local.x >= edge ? 1 : 0) + (local.y >= edge ? 2 : 0)];
    } else {
        // The result comes back in local.z, which is why local starts with a zero height.
        InterpolateQuadHeight(local, corners, false, nullptr, nullptr);
        offset = local.z;
    }
    // The test is written as a negated range so that a NaN offset, for which both comparisons are
    // false, also leaves the vertex alone.
    if (!(offset >= names::kPieceHeightTolerance || offset <= -names::kPieceHeightTolerance)) return false;
    vertex.z += offset;
    return true;
}

void Terrain::RefreshChunkPieces(TerrainChunk& chunk) {
    for (TerrainPiece& piece : chunk.pieces) {
        if (piece.kind == TerrainPiece::kRamp) {
            // Both placings pass false because the normals were already turned when the piece was
            // built.
            PlaceRampPiece(piece, false);
        } else {
            PlacePieceMeshes(piece, false);
        }
    }
    // The upload is forced because moved vertices leave the counts unchanged, and counts are all
    // that an unforced upload compares.
    UploadPieceBuffers(chunk, true);
}

// Returns the first piece whose rectangle holds the square, or null. The rectangle's last row and
// column are included. The pointer goes into the chunk's vector, so it is valid only until the
// chunk's pieces change.
const TerrainPiece* Terrain::FindPieceAt(std::int32_t x, std::int32_t y) const {
    if (static_cast<std::uint32_t>(x) >= static_cast<std::uint32_t>(grid_.Width()) ||
        static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(grid_.Height())) {
        return nullptr;
    }
    const int doodad = shaping_.FindAt(x, y);
    if (doodad >= 0) {
        // A square under a shaping doodad is looked up by the doodad's origin square, which may
        // lie in another chunk than the square asked for.
        x = shaping_.List()[static_cast<std::size_t>(doodad)].originX;
        y = shaping_.List()[static_cast<std::size_t>(doodad)].originY;
    }
    const std::int32_t column = x / names::kChunkCells;
    const std::int32_t row = y / names::kChunkCells;
    if (column >= grid_.ChunkColumns() || row >= grid_.ChunkRows()) return nullptr;
    const TerrainChunk& chunk = grid_.Chunks()[static_cast<std::size_t>(column + row * grid_.ChunkColumns())];
    for (const TerrainPiece& piece : chunk.pieces) {
        if (x >= piece.col0 && x <= piece.col1 && y >= piece.row0 && y <= piece.row1) return &piece;
    }
    return nullptr;
}

void Terrain::GetPieceBounds(const TerrainPiece& piece, Vector3& centre, float& radius) const {
    int lo = 0;
    int hi = 0;
    GetAreaLevelRange({piece.row0, piece.col0, piece.row1, piece.col1}, lo, hi);
    const float low = static_cast<float>(lo) * names::kLayerHeight + names::kLayerBase;
    const float high = static_cast<float>(hi) * names::kLayerHeight + names::kLayerBase;
    const float half = names::kTerrainCellSize * 0.5f;
    centre = {grid_.Bounds().minX + static_cast<float>(piece.col0 + piece.col1) * half,
              grid_.Bounds().minY + static_cast<float>(piece.row0 + piece.row1) * half, (low + high) * 0.5f};
    const Vector3 corner{grid_.Bounds().minX + static_cast<float>(piece.col0) * names::kTerrainCellSize,
                         grid_.Bounds().minY + static_cast<float>(piece.row0) * names::kTerrainCellSize, low};
    const Vector3 d{centre.x - corner.x, centre.y - corner.y, centre.z - corner.z};
    radius = RealSqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Stores a ground tile in the high four bits of each corner's tile byte. A ramp at the corner is
// asked first, then a cliff square, then a shaped square; with none of them the value is
// kGroundUnset.
void Terrain::SetCliffGroundTiles(TerrainChunk& chunk) {
    const CliffDataTable* const table = GetCliffDataTable();
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    bool changed = false;
    // The upper bounds are included because this walks corners and not squares: a chunk 4 squares
    // wide has 5 columns of corners.
    for (std::int32_t x = range.col0; x <= range.col1; ++x) {
        for (std::int32_t y = range.row0; y <= range.row1; ++y) {
            TerrainCell& cell = *grid_.GetCellAt(x, y);
            int type = -1;
            bool lower = false;
            std::int32_t sx = 0;
            std::int32_t sy = 0;
            int lowest = 0;
            int highest = 0;
            if (cell.Has(kCellRamp) && Ramps().FindRampSquareAtCorner(x, y, true, sx, sy) &&
                Ramps().IsRampSquareValid(sx, sy)) {
                type = Ramps().GetRampCliffType(sx, sy);
                GetSquareLevelRange(sx, sy, lowest, highest);
                // A corner at the lowest level of its square takes the tile for the cliff's foot,
                // and a higher one the tile for its top.
                lower = cell.Level() == lowest;
            } else if (FindCliffSquareAtCorner(x, y, sx, sy)) {
                int variation = 0;
                GetSquareCliffType(sx, sy, type, variation);
                GetSquareLevelRange(sx, sy, lowest, highest);
                lower = cell.Level() == lowest;
            } else {
                // Looks at the four squares that have this corner as their corner k, found by
                // stepping back by the corner offset. The first shaped one ends the search, and
                // the type then comes from the corner's own cell.
                for (int k = 0; k < 4 && type < 0; ++k) {
                    const TerrainCell* const first = grid_.GetCellAt(x - kCornerX[k], y - kCornerY[k]);
                    // The last column and row of cells are only corners, so they do not count as
                    // the first corner of a square.
                    if (first != nullptr && first->Has(kCellShaped) && x - kCornerX[k] < grid_.Width() &&
                        y - kCornerY[k] < grid_.Height()) {
                        type = cell.CliffIndex();
                        lower = true;
                    }
                }
            }
            std::uint8_t nibble = kGroundUnset;
            const TerrainCliffType* const cliff = cliffs_.At(type);
            if (cliff != nullptr && table != nullptr) {
                const TypeCode code = table->GetTileCode(cliff->code, lower);
                // A cliff that names no ground at all differs from one without a usable tile: the
                // first stores 15, the second keeps 14. Tile indices share the same four bits, so
                // they have to stay below 14.
                if (code == names::kNoGroundTile) {
                    nibble = kGroundNone;
                } else if (code != 0) {
                    const int index = tileList_.FindTile(code, true);
                    nibble = index >= 0 ? static_cast<std::uint8_t>(index) : kGroundUnset;
                }
            }
            // The low four bits are kept: tile 0x23 with index 5 becomes 0x53.
            const auto tile = static_cast<std::uint8_t>((cell.tile & 0x0F) | (nibble << 4));
            if (tile != cell.tile) {
                cell.tile = tile;
                changed = true;
            }
        }
    }
    // The chunk is marked only when a byte really changed, so running this again on unchanged
    // cliffs causes no tile update.
    if (changed) chunk.changeMask |= kChangeTiles;
}

void Terrain::SetCliffGroundTilesInChunks(const std::vector<TerrainChunk*>& chunks) {
    for (TerrainChunk* const chunk : chunks) SetCliffGroundTiles(*chunk);
}

// Returns the nearest hit in front of the origin. distance is written only on a hit, so the
// caller's value survives a miss. Only triangle lists are tested.
bool Terrain::RayHitsPiece(const TerrainPiece& piece, const Vector3& origin, const Vector3& direction,
                           float& distance) const {
    bool hit = false;
    float nearest = kNoHitDistance;
    for (const TerrainModelMesh& mesh : piece.meshes) {
        for (const TerrainModelBatch& batch : mesh.batches) {
            if (batch.primitive != kTriangleList) continue;
            for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
                const std::uint16_t a = batch.indices[i];
                const std::uint16_t b = batch.indices[i + 1];
                const std::uint16_t c = batch.indices[i + 2];
                // Triangles that name a vertex beyond the mesh are skipped, not read.
                if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size())
                    continue;
                float t = 0.0f;
                if (IntersectRayTriangle(origin, direction, mesh.positions[a], mesh.positions[b],
                                         mesh.positions[c], &t) &&
                    t >= 0.0f && t < nearest) {
                    nearest = t;
                    hit = true;
                }
            }
        }
    }
    if (hit) distance = nearest;
    return hit;
}

// Gives each batch its own device buffer with all vertices of its mesh and the batch's indices.
// Existing buffers are kept unless force is set or their counts no longer match.
void Terrain::UploadPieceBuffers(TerrainChunk& chunk, const bool force) {
    if (!drawing_.vertexBufferOption) return;
    for (TerrainPiece& piece : chunk.pieces) {
        for (TerrainModelMesh& mesh : piece.meshes) {
            if (mesh.kind != 1) continue;
            for (TerrainModelBatch& batch : mesh.batches) {
                const int vertices = static_cast<int>(mesh.positions.size());
                const int indices = static_cast<int>(batch.indices.size());
                if (batch.buffer != nullptr && (force || batch.buffer->VertexCount() != vertices ||
                                                batch.buffer->IndexCount() != indices)) {
                    DestroyVertexBuffer(batch.buffer);
                    batch.buffer = nullptr;
                }
                if (batch.buffer != nullptr) continue;
                batch.buffer = CreateVertexBuffer(kPieceVertexLayout, vertices, 0, indices);
                // A buffer that can't be created stays null, and DrawCliffPieces then draws this
                // batch from the vertex arrays.
                if (batch.buffer == nullptr) continue;
                if (auto* const out = static_cast<PieceVertex*>(batch.buffer->LockVertices())) {
                    for (int i = 0; i < vertices; ++i) {
                        const auto n = static_cast<std::size_t>(i);
                        const Vector3& p = mesh.positions[n];
                        // Vertices beyond the end of the normals point straight up, and those
                        // without a full coordinate pair get (0, 0). Vertex 3 needs texCoords 6
                        // and 7, so at least 8 floats.
                        const Vector3 normal = n < mesh.normals.size() ? mesh.normals[n] : Vector3{0, 0, 1};
                        const float u = 2 * n + 1 < mesh.texCoords.size() ? mesh.texCoords[2 * n] : 0.0f;
                        const float v = 2 * n + 1 < mesh.texCoords.size() ? mesh.texCoords[2 * n + 1] : 0.0f;
                        out[i] = {{p.x, p.y, p.z}, {normal.x, normal.y, normal.z}, {u, v}};
                    }
                    batch.buffer->UnlockVertices();
                }
                if (std::uint16_t* const out = batch.buffer->LockIndices()) {
                    std::copy(batch.indices.begin(), batch.indices.end(), out);
                    batch.buffer->UnlockIndices();
                }
            }
        }
    }
}

void Terrain::ReleasePieceBuffers(TerrainChunk& chunk) {
    for (TerrainPiece& piece : chunk.pieces) {
        for (TerrainModelMesh& mesh : piece.meshes) mesh.ReleaseBuffers();
    }
}

// Switching off frees the buffers of all chunks. Switching on creates none here, so pieces are
// drawn from arrays until UploadPieceBuffers runs for their chunk.
void Terrain::SetVertexBufferOption(const bool on) {
    drawing_.vertexBufferOption = on;
    SetLayerRecordSetMode(on ? 1 : 0);
    if (on) return;
    for (TerrainChunk& chunk : grid_.Chunks()) ReleasePieceBuffers(chunk);
}

void Terrain::DrawCliffPieces() {
    SetVertexMode(0);
    SetVertexLayout(kPieceVertexLayout);
    for (const TerrainChunk* const chunk : drawing_.visibleChunks) {
        for (const TerrainPiece& piece : chunk->pieces) {
            for (const TerrainModelMesh& mesh : piece.meshes) {
                // The mesh is drawn once for each layer, with that layer's texture, so a mesh
                // without layers draws nothing.
                for (const TerrainModelLayer& layer : mesh.layers) {
                    BindTextureForDrawing(layer.texture.Get(), 0, 0);
                    bool bound = false;
                    for (const TerrainModelBatch& batch : mesh.batches) {
                        if (drawing_.vertexBufferOption && batch.buffer != nullptr) {
                            DrawVertexBuffer(batch.buffer);
                            continue;
                        }
                        // Arrays are set only when the first batch without a buffer turns up, and
                        // then serve the layer's remaining batches. They are released once, and
                        // only if they were set.
                        if (!bound) {
                            SetVertexArrays(static_cast<int>(mesh.positions.size()), mesh.positions.data(),
                                            sizeof(Vector3), mesh.normals.data(), sizeof(Vector3), nullptr, 0,
                                            nullptr, 0, mesh.texCoords.data(), 2 * sizeof(float), nullptr, 0);
                            bound = true;
                        }
                        DrawIndexedPrimitives(batch.primitive, static_cast<int>(batch.indices.size()),
                                              batch.indices.data());
                    }
                    if (bound) ReleaseVertexArrays();
                }
            }
            if (GetTerrainToggle(kTogglePieceNormals) != 0) DrawTerrainPieceNormals(piece);
        }
    }
}

}  // namespace tessera
