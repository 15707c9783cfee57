/*
 * Answers the placed-object layers' questions about the ground by forwarding them to the parts of
 * one Terrain: its grid, camera bounds, tile list, pathing and blight. The adapter keeps no state
 * of its own, so each answer reflects the terrain at the time of the call. Positions come in as x
 * and y and are passed on with z set to 0. Only the cell conversions and the guards against absent
 * data are worked out here.
 */
#include "world/placed/placed_terrain_adapter.h"

#include <cmath>

#include "world/placed/raised_surfaces.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace names = world_names;

constexpr int kPathingLayer8 = 8;

}  // namespace

float PlacedTerrainAdapter::MinX() const {
    return terrain_.Grid().Bounds().minX;
}

float PlacedTerrainAdapter::MinY() const {
    return terrain_.Grid().Bounds().minY;
}

float PlacedTerrainAdapter::MaxX() const {
    return terrain_.Grid().Bounds().maxX;
}

float PlacedTerrainAdapter::MaxY() const {
    return terrain_.Grid().Bounds().maxY;
}

// Tests the camera's margin bounds, not the grid bounds that MinX to MaxY report, so a point can
// lie on the terrain and still be outside the playable area.
bool PlacedTerrainAdapter::IsInsidePlayableArea(const float x, const float y) const {
    return terrain_.CameraBounds().IsInMarginBounds({x, y, 0.0f});
}

// Without a surface list the answer is false and height keeps the caller's value, so read it only
// after a true result.
bool PlacedTerrainAdapter::FindRaisedSurfaceAt(const float x, const float y, float& height) const {
    const RaisedSurfaceList* const surfaces = GetRaisedSurfaces();
    return surfaces != nullptr && surfaces->FindAt(x, y, height);
}

char PlacedTerrainAdapter::TilesetLetter() const {
    return terrain_.TileList().TilesetLetter();
}

float PlacedTerrainAdapter::GetCellHeight(const float x, const float y, const int parts) const {
    return terrain_.GetCellHeight({x, y, 0.0f}, parts);
}

std::int32_t PlacedTerrainAdapter::PathingWidth() const {
    return terrain_.Pathing().PathingWidth();
}

std::int32_t PlacedTerrainAdapter::PathingHeight() const {
    return terrain_.Pathing().PathingHeight();
}

void PlacedTerrainAdapter::WorldToCell(const float x, const float y, std::int32_t& cellX,
                                       std::int32_t& cellY) const {
    // Rounds down instead of truncating: half a cell left of MinX is -0.5, which floor turns into
    // -1, while a plain cast would give 0, a cell on the map. The result is not clamped, so
    // callers must expect indices outside the grid.
    cellX = static_cast<std::int32_t>(std::floor((x - MinX()) / names::kPathCellSize));
    cellY = static_cast<std::int32_t>(std::floor((y - MinY()) / names::kPathCellSize));
}

// Gives the corner of the cell with the lowest x and y, not its centre; add half a cell to each
// for the middle.
void PlacedTerrainAdapter::CellToWorld(const std::int32_t cellX, const std::int32_t cellY, float& x,
                                       float& y) const {
    x = MinX() + static_cast<float>(cellX) * names::kPathCellSize;
    y = MinY() + static_cast<float>(cellY) * names::kPathCellSize;
}

void PlacedTerrainAdapter::SetPathingLayerBits(const int layer, const std::int32_t cellX,
                                               const std::int32_t cellY, const std::uint8_t bits,
                                               const bool set) {
    terrain_.Pathing().SetPathingFlags(cellX, cellY, layer, bits, set);
}

void PlacedTerrainAdapter::WritePathingLayer8Byte(const std::int32_t cellX, const std::int32_t cellY,
                                                  const std::uint8_t value) {
    terrain_.Pathing().SetPathingLayerByte(cellX, cellY, kPathingLayer8, value);
}

void PlacedTerrainAdapter::InvalidateAround(const float x, const float y, const int /*kind*/) {
    // Terrain without a pathing grid gets no change mark. The kind is ignored, so each call
    // reports the same pathing change.
    if (terrain_.Pathing().HasPathingGrid()) terrain_.MarkCellChangedAt({x, y, 0.0f}, kChangePathingChanged);
}

std::uint8_t PlacedTerrainAdapter::GetPathingFlags(const std::int32_t cellX, const std::int32_t cellY,
                                                   const int selector) const {
    return terrain_.Pathing().GetPathingFlags(cellX, cellY, selector);
}

bool PlacedTerrainAdapter::IsBlighted(const float x, const float y) const {
    const TerrainCell* const cell = terrain_.Grid().CellAt(terrain_.Grid().GetNearestCellIndex({x, y, 0.0f}));
    // A negative BlightTile means there is no blight tile to compare with. Without that test, a
    // cell whose own index had the same negative value would count as blighted. A position without
    // a cell is not blighted.
    return cell != nullptr && terrain_.Blight().BlightTile() >= 0 &&
           cell->TileIndex() == terrain_.Blight().BlightTile();
}

bool PlacedTerrainAdapter::IsChunkVisibleAt(const float x, const float y) const {
    const std::int32_t index = terrain_.Grid().GetChunkIndexAt({x, y, 0.0f});
    const std::vector<TerrainChunk>& chunks = terrain_.Grid().Chunks();
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    // A position without a chunk counts as not visible.
    return index >= 0 && static_cast<std::size_t>(index) < chunks.size() &&
           (chunks[static_cast<std::size_t>(index)].state & kChunkVisible) != 0;
}

}  // namespace tessera
