// The terrain's chunks of 4 x 4 cells: their records over the grid, their bounds, their geometry
// (pieces while near the view, ground meshes while in view) and the once-a-frame refresh that
// does what edits marked on them.

#include <algorithm>

#include "base/editor_mode.h"
#include "base/real_math.h"
#include "base/editor_support/wait_panels.h"
#include "model/procedural_model.h"
#include "world/terrain/terrain.h"
#include "world/editing/terrain_grid_overlay.h"
#include "world/terrain/terrain_render_cache.h"

namespace tessera {

namespace names = world_names;

namespace {

// Flags a chunk set-up keeps on its points: the stored ones but 0x08 (worked out again by the
// shaping doodads); the cached answers go.
constexpr std::uint16_t kKeptFlags = 0x00D6;
// Chunks between two progress steps while every chunk is built, and uploads between two while
// every ground mesh is uploaded.
constexpr std::size_t kBuildProgressStep = 20;
constexpr std::size_t kUploadProgressStep = 100;
// Larger than the heights met here, so the first point replaces both the lowest and the highest.
constexpr float kBoundsStart = 1.0e30f;

// An empty grid counts as finished, which also avoids dividing by zero. The percentage is cut to a
// whole number, so 45 of 200 chunks show 22.
void ShowChunkProgress(const std::size_t done, const std::size_t total,
                       const WorldProgressCallback progress) {
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    LoadingProgress(names::kChunkProgressTitle, percent, "");
    if (progress != nullptr) progress(nullptr);
}

}  // namespace

// Old chunks are released before the list is resized, while their records still name what they
// hold. Records lie row by row: with 8 columns, the chunk at column 3, row 2 is entry 3 + 2 * 8 =
// 19.
void Terrain::BuildChunks() {
    ReleaseChunks();
    const std::int32_t columns = grid_.ChunkColumns();
    const std::int32_t rows = grid_.ChunkRows();
    grid_.Chunks().resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t col = 0; col < columns; ++col) {
            InitChunk(grid_.Chunks()[static_cast<std::size_t>(col + row * columns)], col, row);
        }
    }
    shadows_.CreateShadowTextures();
}

// Sets up the record and builds no geometry. With the state at 0, RefreshChunk passes the chunk
// by, and its full change mask waits until BuildChunkGeometry clears it.
void Terrain::InitChunk(TerrainChunk& chunk, const std::int32_t column, const std::int32_t row) {
    chunk.column = column;
    chunk.row = row;
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    const TerrainCell& first = *grid_.GetCellAt(range.col0, range.row0);
    chunk.originX = first.WorldX();
    chunk.originY = first.WorldY();
    for (std::int32_t y = range.row0; y <= range.row1; ++y) {
        for (std::int32_t x = range.col0; x <= range.col1; ++x) grid_.GetCellAt(x, y)->flags &= kKeptFlags;
    }
    chunk.state = 0;
    chunk.changeMask = kChangeEverything;
    chunk.pieces.clear();
    chunk.lastSeen = frameCounter_;
    chunk.pathingOverlay.Reset();
    // A slot of -1 means that no ground mesh is in the render cache; the upload passes test for a
    // negative slot.
    chunk.slot = -1;
    chunk.overlayLayer = GroundLayer{};
    chunk.waterMeshes.clear();
    chunk.shadingTargetsStale = true;
    chunk.shadingTime = 0.0f;
    // The box is right from the start, so the first visibility pass tests the real heights.
    UpdateChunkBounds(chunk);
}

// Finds the height span of the chunk's points, water surfaces included, and from it the radius of
// a sphere around the box. It has to run again after heights or water levels change, or the
// visibility test works with an old box.
void Terrain::UpdateChunkBounds(TerrainChunk& chunk) {
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    float lowest = kBoundsStart;
    float highest = -kBoundsStart;
    for (std::int32_t row = range.row0; row <= range.row1; ++row) {
        for (std::int32_t col = range.col0; col <= range.col1; ++col) {
            const TerrainCell& cell = *grid_.GetCellAt(col, row);
            const float height = GetCellHeightParts(cell, kHeightFull);
            lowest = std::min(lowest, height);
            highest = std::max(highest, height);
            // The surface counts only where the point is under water, so a water level stored on a
            // dry point does not stretch the box.
            if (water_.IsCellUnderWater(cell, 0, 0.0f)) {
                const float surface = cell.WaterLevel() + water_.WaterHeightOffset(0);
                lowest = std::min(lowest, surface);
                highest = std::max(highest, surface);
            }
        }
    }
    chunk.lowest = lowest;
    chunk.highest = highest;
    const float half = names::kChunkWorldSize * 0.5f;
    const float rise = (highest - lowest) * 0.5f;
    // Half the box's diagonal. Heights from 0 to 200 give a rise of 100, so the radius is the
    // square root of 2 * half * half + 10000.
    chunk.radius = RealSqrt(half * half + half * half + rise * rise);
}

void Terrain::MarkAllChunks(const std::uint16_t bits) {
    for (TerrainChunk& chunk : grid_.Chunks()) chunk.changeMask |= bits;
}

// Each level adds one bit to those below it: levels 0 to 3 give masks 0, 1, 3 and 7. Levels
// outside that range are clamped, so 5 acts as 3. The option is on for every mask but 0.
void Terrain::SetChunkBuildLevel(const int level) {
    static constexpr std::uint32_t kMasks[4] = {0, 1, 3, 7};
    drawing_.buildMask = kMasks[std::clamp(level, 0, 3)];
    SetOption(kOptionChunkLayersKept, drawing_.buildMask != 0);
    Prepare(kOptionChunkLayersKept);
}

// A point outside the grid adds nothing to the list.
void Terrain::CollectCellChunks(const std::int32_t x, const std::int32_t y,
                                std::vector<TerrainChunk*>& list) {
    const TerrainCell* const cell = grid_.GetCellAt(x, y);
    if (cell != nullptr) grid_.CollectChunksAroundCell(static_cast<std::int32_t>(cell->Number()), list, 0);
}

// Builds everything but the ground mesh, which UploadChunkGround makes separately. The whole
// change mask is cleared and the built bit set at the end, so from here on RefreshChunk handles
// the chunk's new marks.
void Terrain::BuildChunkGeometry(TerrainChunk& chunk) {
    SetCliffGroundTiles(chunk);
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    UpdateNormals(range.col0, range.row0, range.col1, range.row1);
    BuildChunkPieces(chunk);
    water_.BuildChunkWater(chunk);
    chunk.pathingOverlay.Reset();
    UpdateChunkBounds(chunk);
    chunk.changeMask = 0;
    chunk.state |= kChunkBuilt;
}

void Terrain::FreeChunkGeometry(TerrainChunk& chunk) {
    chunk.pieces.clear();
    // This must come before the layers are cleared: it walks them to find their cache slots, and
    // slots of layers already gone would stay taken.
    ReleaseChunkCacheSlots(chunk, false);
    chunk.groundLayers.clear();
    chunk.overlayLayer = GroundLayer{};
    water_.FreeChunkWater(chunk);
    pathing_.FreePathingOverlay(chunk);
    chunk.state &= static_cast<std::uint8_t>(~kChunkBuilt);
}

// Chunks already built are skipped but still count as progress. With 45 chunks the panel is
// updated at 0, 20, 40 and 45.
void Terrain::BuildAllChunkGeometry() {
    const SettledGridPass pass(*this);
    const std::size_t total = grid_.Chunks().size();
    ShowChunkProgress(0, total, progress_);
    for (std::size_t i = 0; i < total; ++i) {
        if ((grid_.Chunks()[i].state & kChunkBuilt) == 0) BuildChunkGeometry(grid_.Chunks()[i]);
        if ((i + 1) % kBuildProgressStep == 0) ShowChunkProgress(i + 1, total, progress_);
    }
    ShowChunkProgress(total, total, progress_);
}

// With keepGround the chunk's own slot survives, while the slots of its layers and overlay go in
// both cases. Each slot is set to -1 after its release, so a second call cannot give back a slot
// that has since gone to another mesh.
void Terrain::ReleaseChunkCacheSlots(TerrainChunk& chunk, const bool keepGround) {
    if (!keepGround) {
        drawing_.renderCache->Release(chunk.slot);
        chunk.slot = -1;
    }
    for (GroundLayer& layer : chunk.groundLayers) {
        drawing_.renderCache->Release(layer.slot);
        layer.slot = -1;
    }
    drawing_.renderCache->Release(chunk.overlayLayer.slot);
    chunk.overlayLayer.slot = -1;
}

void Terrain::UploadChunkGround(TerrainChunk& chunk) {
    BuildChunkGround(chunk);
}

int Terrain::UploadAllChunkGround() {
    const std::size_t total = grid_.Chunks().size();
    LoadingProgress(names::kChunkProgressTitle, 0, "");
    for (std::size_t i = 0; i < total; ++i) {
        // Chunks that already hold a slot keep their mesh as it is; this is no way to refresh
        // changed ground.
        if (grid_.Chunks()[i].slot < 0) UploadChunkGround(grid_.Chunks()[i]);
        // The wait panel offers no cancel request yet, so the upload always runs to the end.
        if (i % kUploadProgressStep == 0 || i + 1 == total) {
            LoadingProgress(names::kChunkProgressTitle, static_cast<int>((i + 1) * 100 / total), "");
        }
    }
    return 1;
}

// Chunks out of view give up their cache slots and piece buffers but keep their built geometry.
// The slot of -1 left behind makes the ground upload again when the chunk comes back into view.
void Terrain::SyncChunkBuffers() {
    for (TerrainChunk& chunk : grid_.Chunks()) {
        const bool visible = (chunk.state & kChunkVisible) != 0;
        if (!visible) {
            if (chunk.slot >= 0) ReleaseChunkCacheSlots(chunk, false);
            ReleasePieceBuffers(chunk);
            continue;
        }
        if (chunk.slot < 0) UploadChunkGround(chunk);
        UploadPieceBuffers(chunk, false);
    }
    const std::uint64_t capacity = drawing_.renderCache->GetCapacityBytes();
    // A cache without capacity counts as full, which avoids the division and leaves it
    // uncompacted. Otherwise 30 used of 120 bytes gives 25, and the cache is compacted when that
    // is below the limit.
    const std::uint64_t usage = capacity == 0 ? 100 : drawing_.renderCache->GetUsedBytes() * 100 / capacity;
    if (usage < static_cast<std::uint64_t>(names::kRenderCacheCompactPercent)) drawing_.renderCache->Compact();
}

void Terrain::RebuildChunkHeights(TerrainChunk& chunk) {
    const ChunkCellRange range = grid_.GetChunkCellRange(chunk);
    UpdateNormals(range.col0, range.row0, range.col1, range.row1);
    FillChunkGroundVertices(chunk, true);
    UpdateChunkBounds(chunk);
}

// Does the work that the change mask asks for, then clears the mask. A chunk that is not built
// returns early and keeps its marks.
void Terrain::RefreshChunk(TerrainChunk& chunk) {
    if ((chunk.state & kChunkBuilt) == 0) return;
    // A copy, because BuildChunkGeometry clears the chunk's mask on the way.
    const std::uint16_t bits = chunk.changeMask;
    const bool editor = GetEditorModeFlag() != 0;
    if (gridOverlay_ != nullptr && (bits & (kChangeEverything | kChangeHeights | kChangeHeightLayers)) != 0)
        gridOverlay_->FreeGridOverlay(chunk);
    // A full rebuild covers the narrower marks, so the rest is skipped; the mask was already
    // cleared by BuildChunkGeometry.
    if ((bits & kChangeEverything) != 0) {
        FreeChunkGeometry(chunk);
        if (editor) pathing_.UpdateChunkPathing(chunk);
        BuildChunkGeometry(chunk);
        UploadChunkGround(chunk);
        return;
    }
    if ((bits & kChangeHeights) != 0) {
        RebuildChunkHeights(chunk);
        RefreshChunkPieces(chunk);
        pathing_.FreePathingOverlay(chunk);
    }
    if ((bits & kChangeTiles) != 0) {
        SetCliffGroundTiles(chunk);
        // Without a slot there is no mesh to renew; SyncChunkBuffers builds the ground once the
        // chunk is seen. A blight change alone takes the cheaper branch below, which redoes the
        // overlay and uploads the layers.
        if (chunk.slot >= 0) BuildChunkGround(chunk);
    } else if ((bits & kChangeBlight) != 0 && chunk.slot >= 0) {
        BuildChunkBlightOverlay(chunk);
        UploadChunkGroundLayers(chunk);
    }
    if ((bits & kChangePathingChanged) != 0) pathing_.FreePathingOverlay(chunk);
    if ((bits & (kChangeHeights | kChangeWater | kChangeArt)) != 0) water_.BuildChunkWater(chunk);
    chunk.changeMask = 0;
}

void Terrain::RefreshVisibleChunks() {
    // The request is turned into marks before anything else, so that this same pass acts on it for
    // the visible chunks. Chunks out of view keep the marks until they are seen.
    if (fullRefreshRequested_) {
        MarkAllChunks(kChangeEverything);
        fullRefreshRequested_ = false;
    }
    // Runs before the refresh, so visible chunks hold their slots when RefreshChunk tests for
    // them.
    SyncChunkBuffers();
    if (GetEditorModeFlag() != 0) {
        for (TerrainChunk& chunk : grid_.Chunks()) {
            if ((chunk.changeMask & kChangePathingStale) != 0) pathing_.UpdateChunkPathing(chunk);
        }
    }
    bool heightsMoved = false;
    for (TerrainChunk* const chunk : drawing_.visibleChunks) {
        // The mask has to be read before RefreshChunk clears it. The outlines are then refreshed
        // once after the loop, however many chunks moved.
        heightsMoved |= (chunk->changeMask & (kChangeEverything | kChangeHeights)) != 0;
        if (chunk->changeMask != 0) RefreshChunk(*chunk);
    }
    if (heightsMoved) RefreshOutlineHeights();
}

}  // namespace tessera
