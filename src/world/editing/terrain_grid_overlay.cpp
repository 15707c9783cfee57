/*
 * Draws the editor's grid over the terrain, one mesh per chunk, lifted slightly above the ground.
 * A mesh is built the first time its chunk is drawn and kept until it is freed; it holds one
 * shared vertex array and separate index lists for the outline, cell lines, quarter lines, markers
 * and normals. The overlay mode only picks which lists are drawn, so changing it needs no rebuild.
 * Heights are stored in the vertices, so a change of height selector frees every mesh.
 */
#include "world/editing/terrain_grid_overlay.h"

#include <algorithm>

#include "base/editor_mode.h"
#include "base/editor_support/editor_preferences.h"
#include "base/render_statistics.h"
#include "base/standard_colors.h"
#include "gfx/device_facade.h"
#include "world/editor_tool_names.h"
#include "world/terrain/terrain.h"
#include "world/editing/terrain_console.h"

namespace tessera {

namespace names = world_names;

namespace {

// The distance between neighbouring grid samples: a terrain cell is split into as many steps as it
// has pathing cells per side.
constexpr float kStep = names::kTerrainCellSize / static_cast<float>(names::kPathingCellsPerCell);

// Editor colour preference values 1 to 22 and their standard colours.
constexpr int kPreferenceColours[22] = {1, 0, 6,  2,  3, 4,  8,  10, 13, 20, 21,
                                        9, 7, 11, 12, 5, 14, 15, 16, 17, 18, 19};

void AddSegment(std::vector<std::uint16_t>& list, const int a, const int b) {
    list.push_back(static_cast<std::uint16_t>(a));
    list.push_back(static_cast<std::uint16_t>(b));
}

void DrawList(const std::vector<std::uint16_t>& list, const int type,
              const platform::objects::RefObject* texture) {
    // Leaving before the bind means an empty list costs neither a texture change nor a draw call.
    if (list.empty()) return;
    BindTextureForDrawing(texture, 0, 0);
    DrawIndexedPrimitives(type, static_cast<int>(list.size()), list.data());
}

}  // namespace

// Preferences count from 1 and the table from 0, so value 3 reads entry 2 and gives colour 6.
// Anything outside 1 to 22, such as an unset 0, gives -1.
int GridPreferenceColour(const int value) {
    return value >= 1 && value <= 22 ? kPreferenceColours[value - 1] : -1;
}

TerrainGridOverlay& Terrain::GridOverlay() {
    // Created on first request, so a terrain whose overlay is never asked for does not carry one.
    if (gridOverlay_ == nullptr) gridOverlay_ = std::make_unique<TerrainGridOverlay>(*this);
    return *gridOverlay_;
}

// Each mode adds one kind of line to the mode before: nothing, outline, cell lines, quarter lines.
// Values out of range are clamped, so 7 acts as 3.
void TerrainGridOverlay::SetGridOverlayMode(const int mode) {
    static constexpr std::uint8_t kBits[4] = {0, kGridOutline, kGridOutline | kGridCellLines,
                                              kGridOutline | kGridCellLines | kGridQuarterLines};
    mode_ = std::clamp(mode, 0, 3);
    bits_ = kBits[mode_];
}

void TerrainGridOverlay::CycleGridOverlayMode() {
    SetGridOverlayMode(mode_ >= 3 ? 0 : mode_ + 1);
}

void TerrainGridOverlay::SetGridHeightSelector(const int selector) {
    // Refusing an unchanged value here avoids throwing away every mesh for nothing.
    if (selector < -3 || selector > 3 || selector == heightSelector_) return;
    heightSelector_ = selector;
    terrain_.MarkAllChunks(kChangeHeights);
    FreeAllGridOverlays();
}

bool TerrainGridOverlay::Ready() const {
    return !terrain_.Grid().Chunks().empty() && terrain_.Grid().CellCount() != 0;
}

std::size_t TerrainGridOverlay::ChunkIndex(const TerrainChunk& chunk) const {
    // Chunks are numbered row by row: with 4 chunk columns, column 1 of row 2 is index 9. The mesh
    // list uses the same order as the grid's chunks.
    return static_cast<std::size_t>(chunk.column + chunk.row * terrain_.Grid().ChunkColumns());
}

// Returns the chunk's mesh, or null when it has none and create is false. The list is brought to
// the grid's chunk count here, so it follows a grid whose size has changed; the meshes are held by
// pointer and stay where they are when the list grows.
GridOverlayMesh* TerrainGridOverlay::GetGridOverlay(const TerrainChunk& chunk, const bool create) {
    const std::size_t index = ChunkIndex(chunk);
    if (index >= terrain_.Grid().Chunks().size()) return nullptr;
    if (meshes_.size() != terrain_.Grid().Chunks().size()) {
        if (!create && meshes_.empty()) return nullptr;
        meshes_.resize(terrain_.Grid().Chunks().size());
    }
    if (meshes_[index] == nullptr && create) meshes_[index] = std::make_unique<GridOverlayMesh>();
    return meshes_[index].get();
}

bool TerrainGridOverlay::HasGridOverlay(const TerrainChunk& chunk) const {
    const std::size_t index = ChunkIndex(chunk);
    // A mesh without vertices counts as missing. BuildGridOverlay can leave one behind when it
    // stops early, and the next draw then tries again.
    return index < meshes_.size() && meshes_[index] != nullptr && !meshes_[index]->positions.empty();
}

void TerrainGridOverlay::FreeGridOverlay(const TerrainChunk& chunk) {
    const std::size_t index = ChunkIndex(chunk);
    if (index < meshes_.size()) meshes_[index].reset();
}

bool TerrainGridOverlay::CellHasGridMarker(const TerrainCell& cell) const {
    // Toggle 9 makes the markers show water instead of ramps. It is read while a mesh is being
    // built, so a mesh that already exists keeps its markers until it is rebuilt.
    return cell.Has(GetTerrainToggle(9) != 0 ? kCellWater : kCellRamp);
}

// Uses the cell's full height whatever the height selector says, unlike the grid samples, which
// follow the selector.
Vector3 TerrainGridOverlay::GetCellGridPoint(const TerrainCell& cell) const {
    return {cell.WorldX(), cell.WorldY(),
            terrain_.GetCellHeightParts(cell, kHeightFull) + names::kGridOverlayLift};
}

int TerrainGridOverlay::OutlineColour() const {
    // The user's colour preference counts only in editor mode; elsewhere the colour is fixed. The
    // two functions below work the same way.
    return GetEditorModeFlag() != 0 ? GridPreferenceColour(GetEditorPrefInt(2, false)) : 8;
}

int TerrainGridOverlay::CellLineColour() const {
    return GetEditorModeFlag() != 0 ? GridPreferenceColour(GetEditorPrefInt(3, false)) : 1;
}

int TerrainGridOverlay::QuarterLineColour() const {
    return GetEditorModeFlag() != 0 ? GridPreferenceColour(GetEditorPrefInt(4, false)) : 6;
}

// Fills the chunk's mesh in a fixed vertex order: the grid samples, one normal tip per cell
// corner, then four cross points per corner. The index lists are worked out from that order, so a
// change to one part must be carried into the others. Indices are 16 bits wide, so a chunk's
// vertex count must not pass 65536; 8 by 8 squares need 33 * 33 + 5 * 81 = 1494.
void TerrainGridOverlay::BuildGridOverlay(const TerrainChunk& chunk) {
    if (!Ready()) return;
    GridOverlayMesh* const mesh = GetGridOverlay(chunk, true);
    if (mesh == nullptr) return;
    *mesh = GridOverlayMesh{};
    const ChunkCellRange range = terrain_.Grid().GetChunkCellRange(chunk);
    const int squaresX = range.col1 - range.col0;
    const int squaresY = range.row1 - range.row0;
    // Four steps per square plus the closing sample: 2 squares give 9 samples across, at 0 to 8.
    const int nx = 4 * squaresX + 1;
    const int ny = 4 * squaresY + 1;
    const int cw = squaresX + 1;
    const int ch = squaresY + 1;
    const int samples = nx * ny;
    const TerrainCell* const first = terrain_.Grid().GetCellAt(range.col0, range.row0);
    if (first == nullptr) return;
    const float x0 = first->WorldX();
    const float y0 = first->WorldY();
    mesh->positions.reserve(static_cast<std::size_t>(samples + 5 * cw * ch));
    for (int i = 0; i < ny; ++i) {
        for (int j = 0; j < nx; ++j) {
            Vector3 point{x0 + static_cast<float>(j) * kStep, y0 + static_cast<float>(i) * kStep, 0.0f};
            // The surface is sampled at every quarter step, so the lines follow the ground inside
            // a cell and not just at its corners.
            point.z = terrain_.GetSurfaceHeight(point, heightSelector_) + names::kGridOverlayLift;
            mesh->positions.push_back(point);
            mesh->normals.push_back({0.0f, 0.0f, 1.0f});
        }
    }
    const auto corner = [&](const int cx, const int cy) {
        return terrain_.Grid().GetCellAt(range.col0 + cx, range.row0 + cy);
    };
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            const TerrainCell& cell = *corner(cx, cy);
            const Vector3 base = GetCellGridPoint(cell);
            const float half = names::kGridNormalLength / 2.0f;
            mesh->positions.push_back({base.x + cell.normal.x * half, base.y + cell.normal.y * half,
                                       base.z + cell.normal.z * half});
            mesh->normals.push_back(cell.normal);
        }
    }
    // Equals samples + cw * ch, and has to be taken here, after the normal tips and before the
    // first cross point.
    const int crossStart = static_cast<int>(mesh->positions.size());
    static constexpr int kNeighbours[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            const TerrainCell& cell = *corner(cx, cy);
            const Vector3 base = GetCellGridPoint(cell);
            for (const auto& offset : kNeighbours) {
                const TerrainCell* other =
                    terrain_.Grid().GetCellAt(range.col0 + cx + offset[0], range.row0 + cy + offset[1]);
                // Beyond the map's edge the cell stands in for its missing neighbour, so that arm
                // has no length. The corner still adds four points, which the indexing by 4 * k
                // depends on.
                const Vector3 towards = GetCellGridPoint(other != nullptr ? *other : cell);
                const float f = names::kGridMarkerFraction;
                mesh->positions.push_back({base.x + (towards.x - base.x) * f,
                                           base.y + (towards.y - base.y) * f,
                                           base.z + (towards.z - base.z) * f});
                mesh->normals.push_back(cell.normal);
            }
        }
    }
    // Two floats per vertex, all zero: the textures are single colours, so any coordinate reads
    // the same value.
    mesh->texCoords.assign(mesh->positions.size() * 2, 0.0f);

    const auto sample = [nx](const int i, const int j) { return i * nx + j; };
    // The four loops walk once around the border, and the inner loops below leave it out, so no
    // border segment is listed twice.
    for (int j = 0; j + 1 < nx; ++j) AddSegment(mesh->outline, sample(0, j), sample(0, j + 1));
    for (int i = 0; i + 1 < ny; ++i) AddSegment(mesh->outline, sample(i, nx - 1), sample(i + 1, nx - 1));
    for (int j = nx - 1; j > 0; --j) AddSegment(mesh->outline, sample(ny - 1, j), sample(ny - 1, j - 1));
    for (int i = ny - 1; i > 0; --i) AddSegment(mesh->outline, sample(i, 0), sample(i - 1, 0));
    for (int i = 1; i + 1 < ny; ++i) {
        // Every fourth row lies on a cell boundary. With 9 rows, row 4 goes to the cell lines and
        // rows 1 to 3 and 5 to 7 to the quarter lines.
        std::vector<std::uint16_t>& list = i % 4 == 0 ? mesh->cellLines : mesh->quarterLines;
        for (int j = 0; j + 1 < nx; ++j) AddSegment(list, sample(i, j), sample(i, j + 1));
    }
    for (int j = 1; j + 1 < nx; ++j) {
        std::vector<std::uint16_t>& list = j % 4 == 0 ? mesh->cellLines : mesh->quarterLines;
        for (int i = 0; i + 1 < ny; ++i) AddSegment(list, sample(i, j), sample(i + 1, j));
    }
    for (int cy = 0; cy < ch; ++cy) {
        for (int cx = 0; cx < cw; ++cx) {
            const int k = cx + cy * cw;
            // Corners are four samples apart in both directions: with nx 9, corner (1, 1) is
            // sample 4 * 9 + 4 = 40.
            const int point = sample(4 * cy, 4 * cx);
            AddSegment(mesh->normalLines, point, samples + k);
            if (!CellHasGridMarker(*corner(cx, cy))) continue;
            const int cross = crossStart + 4 * k;
            // Four triangles fan out from the corner, each spanning two neighbouring cross points;
            // % 4 joins the last point back to the first.
            for (int t = 0; t < 4; ++t) {
                mesh->markers.push_back(static_cast<std::uint16_t>(point));
                mesh->markers.push_back(static_cast<std::uint16_t>(cross + t));
                mesh->markers.push_back(static_cast<std::uint16_t>(cross + (t + 1) % 4));
            }
        }
    }
}

void TerrainGridOverlay::DrawGridOverlay(const TerrainChunk& chunk) {
    if (bits_ == 0) return;
    if (!HasGridOverlay(chunk)) BuildGridOverlay(chunk);
    const GridOverlayMesh* const mesh = GetGridOverlay(chunk, false);
    if (mesh == nullptr || mesh->positions.empty()) return;
    SetVertexMode(0);
    SetVertexLayout(3);
    // The arrays point into the mesh's own vectors, so the mesh must not be rebuilt or freed
    // before ReleaseVertexArrays.
    SetVertexArrays(static_cast<int>(mesh->positions.size()), mesh->positions.data(), sizeof(Vector3),
                    mesh->normals.data(), sizeof(Vector3), nullptr, 0, nullptr, 0, mesh->texCoords.data(),
                    2 * sizeof(float), nullptr, 0);
    const platform::objects::RefObject* const a = GetCachedOpaqueColorTexture(OutlineColour());
    const platform::objects::RefObject* const b = GetCachedOpaqueColorTexture(CellLineColour());
    const platform::objects::RefObject* const c = GetCachedOpaqueColorTexture(QuarterLineColour());
    const bool cells = (bits_ & kGridCellLines) != 0;
    // Without its own bit the outline takes the colour of the cell lines, or of the quarter lines
    // when those are off too, and so blends into the grid.
    const auto* const outlineTexture = (bits_ & kGridOutline) != 0 ? a : cells ? b : c;
    const auto* const cellTexture = cells ? b : c;
    if ((bits_ & kGridQuarterLines) != 0) DrawList(mesh->quarterLines, kPrimitiveLineList, c);
    if ((bits_ & (kGridCellLines | kGridQuarterLines)) != 0)
        DrawList(mesh->cellLines, kPrimitiveLineList, cellTexture);
    DrawList(mesh->outline, kPrimitiveLineList, outlineTexture);
    // Markers and normals belong to the cell lines and are left out when only the outline is on;
    // normals also need toggle 1.
    if (cells) DrawList(mesh->markers, kPrimitiveTriangleList, GetCachedColorTexture(4, 1));
    if (cells && GetTerrainToggle(1) != 0) DrawList(mesh->normalLines, kPrimitiveLineList, b);
    ReleaseVertexArrays();
}

void TerrainGridOverlay::DrawGridOverlays() {
    if (!Ready() || bits_ == 0) return;
    for (const TerrainChunk* const chunk : terrain_.Drawing().visibleChunks) DrawGridOverlay(*chunk);
}

}  // namespace tessera
