// The terrain's chunks: their records over the grid, their bounds, and the ground geometry each
// gets while it is near the view.

#include <algorithm>

#include "base/real_math.h"
#include "base/wait_panels.h"
#include "model/procedural_model.h"
#include "world/editor_mode.h"
#include "world/terrain.h"
#include "world/terrain_render_cache.h"

namespace tessera {

namespace names = world_names;

namespace {

constexpr float kCell = names::kTerrainCellSize;
// Corner k of a cell square is point (col + kCornerX[k], row + kCornerY[k]); corners 0 and 3 lie
// diagonally opposite.
constexpr std::int32_t kCornerX[4] = {0, 1, 0, 1};
constexpr std::int32_t kCornerY[4] = {0, 0, 1, 1};
// Two triangles over a square's four vertices, split along the corner 1 - corner 2 diagonal.
constexpr std::uint16_t kSquareTriangles[6] = {0, 1, 2, 2, 1, 3};
// The render cache tag of ground meshes.
constexpr std::int32_t kGroundTag = 3;
// Chunks between two progress steps while every chunk is built.
constexpr std::size_t kProgressStep = 20;
// Far beyond real heights, so the first point visited replaces both limits.
constexpr float kBoundsStart = 1.0e30f;

void ShowChunkProgress(const std::size_t done, const std::size_t total,
                       const WorldProgressCallback progress) {
    // A terrain without chunks reports 100 rather than dividing by zero; 20 of 64 chunks gives 31.
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    LoadingProgress(names::kChunkProgressTitle, percent, "");
    if (progress != nullptr) progress(nullptr);
}

}  // namespace

// Replaces all chunk records, stored row by row at col + row * columns. The cells must already be
// in place, since origins and height bounds are read from them. No geometry is made here: state 0
// means not built.
void Terrain::MakeChunks() {
    ReleaseChunks();
    const std::int32_t columns = ChunkColumns();
    const std::int32_t rows = ChunkRows();
    chunks_.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t col = 0; col < columns; ++col) {
            TerrainChunk& chunk = chunks_[static_cast<std::size_t>(col + row * columns)];
            chunk.column = col;
            chunk.row = row;
            const TerrainCell& first = *GetCellAt(col * names::kChunkCells, row * names::kChunkCells);
            chunk.originX = first.WorldX();
            chunk.originY = first.WorldY();
            chunk.changeMask = 0;
            chunk.state = 0;
            chunk.lastSeen = frameCounter_;
            UpdateChunkBounds(chunk);
        }
    }
}

void Terrain::UpdateChunkBounds(TerrainChunk& chunk) {
    const ChunkCellRange range = GetChunkCellRange(chunk);
    float lowest = kBoundsStart;
    float highest = -kBoundsStart;
    // Both ends are included because these are points, one more per side than the squares that
    // FillChunkGroundMesh walks.
    for (std::int32_t row = range.row0; row <= range.row1; ++row) {
        for (std::int32_t col = range.col0; col <= range.col1; ++col) {
            const TerrainCell& cell = *GetCellAt(col, row);
            const float height = GetCellHeightParts(cell, kHeightFull);
            lowest = std::min(lowest, height);
            highest = std::max(highest, height);
            // The water surface can lie above the ground, so it has to count toward the chunk's
            // extent too.
            if (IsCellUnderWater(cell, 0, 0.0f)) {
                const float surface = cell.WaterLevel() + waterSurfaceOffsets_.front();
                lowest = std::min(lowest, surface);
                highest = std::max(highest, surface);
            }
        }
    }
    chunk.lowest = lowest;
    chunk.highest = highest;
    const float half = names::kChunkWorldSize * 0.5f;
    const float rise = (highest - lowest) * 0.5f;
    // Half the diagonal of the box around the chunk, which is the radius of a sphere that encloses
    // it. A side of 4 and a height span of 2 give sqrt(4 + 4 + 1) = 3.
    chunk.radius = RealSqrt(half * half + half * half + rise * rise);
}

// Only adds marks to those already set; the work is done by RebuildDirtyChunks.
void Terrain::MarkAllChunks(const std::uint16_t bits) {
    for (TerrainChunk& chunk : chunks_) chunk.changeMask |= bits;
}

void Terrain::SetChunkBuildLevel(const int level) {
    // Level n sets the lowest n bits, and levels outside 0 to 3 are clamped. Any level above 0
    // also turns on the option that is then prepared.
    static constexpr std::uint32_t kMasks[4] = {0, 1, 3, 7};
    buildMask_ = kMasks[std::clamp(level, 0, 3)];
    SetOption(kOptionChunkLayersKept, buildMask_ != 0);
    Prepare(kOptionChunkLayersKept);
}

// Refills the chunk's slot from the current heights and normals; without a slot it does nothing.
// Each square gets four vertices of its own, so texture coordinates can run from 0 to 1 across
// every square.
void Terrain::FillChunkGroundMesh(TerrainChunk& chunk) {
    RenderCacheSlot* const slot = renderCache_->Get(chunk.slot);
    if (slot == nullptr) return;
    const ChunkCellRange range = GetChunkCellRange(chunk);
    slot->positions.clear();
    slot->normals.clear();
    slot->texCoords.clear();
    slot->indices.clear();
    for (std::int32_t row = range.row0; row < range.row1; ++row) {
        for (std::int32_t col = range.col0; col < range.col1; ++col) {
            // The second square starts at 4 and gets the indices 4, 5, 6, 6, 5, 7. Indices are 16
            // bits wide, which limits a chunk to 65536 vertices, or 16384 squares.
            const auto base = static_cast<std::uint16_t>(slot->positions.size());
            for (int k = 0; k < 4; ++k) {
                const TerrainCell& cell = *GetCellAt(col + kCornerX[k], row + kCornerY[k]);
                slot->positions.push_back(
                    {cell.WorldX(), cell.WorldY(), GetCellHeightParts(cell, kHeightFull)});
                slot->normals.push_back(cell.normal);
                slot->texCoords.push_back({static_cast<float>(kCornerX[k]), static_cast<float>(kCornerY[k])});
            }
            for (const std::uint16_t index : kSquareTriangles)
                slot->indices.push_back(static_cast<std::uint16_t>(base + index));
        }
    }
    renderCache_->Upload(chunk.slot);
}

// The ground mesh with one layer over it, textured by the tile of the chunk's first point.
void Terrain::BuildChunkGeometry(TerrainChunk& chunk) {
    FreeChunkGeometry(chunk);
    const ChunkCellRange range = GetChunkCellRange(chunk);
    // Has to come before the mesh is filled, which copies the normals out of the cells.
    UpdateNormals(range.col0, range.row0, range.col1, range.row1);
    chunk.slot = renderCache_->Acquire(kGroundTag);
    FillChunkGroundMesh(chunk);
    GroundLayer layer;
    const std::uint8_t tile = GetCellAt(range.col0, range.row0)->TileIndex();
    layer.key = tile;
    // A tile index beyond the loaded tiles leaves the layer's texture at its default.
    if (tile < tiles_.size()) layer.texture = tiles_[tile].texture;
    layer.slot = renderCache_->Acquire(kGroundTag);
    // The layer holds a copy of the mesh in its own slot, so FreeChunkGeometry releases the two
    // separately.
    const RenderCacheSlot ground = *renderCache_->Get(chunk.slot);
    RenderCacheSlot& copy = *renderCache_->Get(layer.slot);
    copy.positions = ground.positions;
    copy.normals = ground.normals;
    copy.texCoords = ground.texCoords;
    copy.indices = ground.indices;
    renderCache_->Upload(layer.slot);
    chunk.groundLayers.push_back(std::move(layer));
    UpdateChunkBounds(chunk);
    // The geometry now reflects the current cells, so earlier change marks no longer apply.
    chunk.changeMask = 0;
    chunk.state |= kChunkBuilt;
}

// Releases the layers, the overlay, the ground mesh and the pathing overlay, and leaves the chunk
// marked as not built. BuildChunkGeometry starts with this, so a rebuild does not leak the old
// slots.
void Terrain::FreeChunkGeometry(TerrainChunk& chunk) {
    for (GroundLayer& layer : chunk.groundLayers) renderCache_->Release(layer.slot);
    chunk.groundLayers.clear();
    renderCache_->Release(chunk.overlayLayer.slot);
    chunk.overlayLayer = GroundLayer{};
    renderCache_->Release(chunk.slot);
    chunk.slot = -1;
    FreePathingOverlay(chunk);
    chunk.state &= static_cast<std::uint8_t>(~kChunkBuilt);
}

void Terrain::BuildAllChunkGeometry() {
    const std::size_t total = chunks_.size();
    ShowChunkProgress(0, total, progress_);
    for (std::size_t i = 0; i < total; ++i) {
        // Chunks that are already built are skipped but still count toward the progress.
        if ((chunks_[i].state & kChunkBuilt) == 0) BuildChunkGeometry(chunks_[i]);
        if ((i + 1) % kProgressStep == 0) ShowChunkProgress(i + 1, total, progress_);
    }
    ShowChunkProgress(total, total, progress_);
}

void Terrain::RebuildDirtyChunks() {
    // A full refresh becomes marks on every chunk, so the loop below handles it like any other
    // change.
    if (fullRefreshRequested_) {
        MarkAllChunks(kChangeEverything);
        fullRefreshRequested_ = false;
    }
    const bool editor = GetEditorModeFlag() != 0;
    for (TerrainChunk& chunk : chunks_) {
        if (chunk.changeMask == 0) continue;
        // Comes before the built test, so in the editor pathing is updated even for chunks without
        // geometry.
        if (editor && (chunk.changeMask & kChangePathingStale) != 0) UpdateChunkPathing(chunk);
        // The marks stay on an unbuilt chunk; BuildChunkGeometry clears them when it is built.
        if ((chunk.state & kChunkBuilt) == 0) continue;
        // Rebuilding also frees the pathing overlay, so a pathing change needs its own branch only
        // when nothing else calls for a rebuild.
        if ((chunk.changeMask & (kChangeEverything | kChangeHeights | kChangeTiles | kChangeWater)) != 0) {
            BuildChunkGeometry(chunk);
        } else if ((chunk.changeMask & kChangePathingChanged) != 0) {
            FreePathingOverlay(chunk);
        }
        chunk.changeMask = 0;
    }
}

}  // namespace tessera
