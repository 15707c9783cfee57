/*
 * Turns world points into pathing cells for level lookups and for stamping structure footprints
 * into the shared path grid. It also keeps one pointer to the grid that placement notifies.
 */
#include "sim/units/placement/terrain_levels.h"

#include "base/real_math.h"
#include "object/map_rect.h"
#include "pathing/path_grid.h"
#include "world/world_facade.h"

namespace tessera {

namespace {

// Bit 0x4 of a footprint's flags is no layer: it only marks the footprint.
constexpr std::uint8_t kNoLayerFlag = 0x4;

PathGrid*& PlacementHook() {
    // Starts null and is only borrowed: nothing here deletes the grid.
    static PathGrid* grid = nullptr;
    return grid;
}

std::int32_t CellX(const Real x) {
    return GridToCell(WorldToGridX(x));
}

std::int32_t CellY(const Real y) {
    return GridToCell(WorldToGridY(y));
}

void StampCellOf(const Vector2& cell, const std::uint8_t flags, const bool set) {
    PathGrid* const grid = GetPathGrid();
    // With no grid, or with no flags left, there is nothing to stamp. The callbacks still answer
    // 1, so the walk goes on.
    if (grid == nullptr || flags == 0) return;
    grid->StampFootprintCell(CellX(cell.x), CellY(cell.y), flags, set);
}

}  // namespace

Real GetSharedGroundHeight(const Real x, const Real y) {
    constexpr int kSharedGroundSelector = -2;
    return GetGroundHeight(kSharedGroundSelector, nullptr, x, y, 0);
}

std::int32_t GetTerrainLevelAtPoint(const Real x, const Real y) {
    return GetCellLevel(CellX(x), CellY(y));
}

std::int32_t IsCellAtLevel(const Vector2& cellPoint, const std::int32_t level) {
    // The point is in cells already, so only the fraction is dropped: (3.7, 2.2) is cell (3, 2).
    return GetCellLevel(RealToInt32(cellPoint.x), RealToInt32(cellPoint.y)) == level ? 1 : 0;
}

std::int32_t FootprintCellStamp(const Vector2& cell, const std::uint8_t flags, void* /*context*/) {
    // Flags 0x5 stamp as 0x1, and 0x4 alone becomes 0 and stamps nothing.
    StampCellOf(cell, static_cast<std::uint8_t>(flags & ~kNoLayerFlag), true);
    return 1;
}

std::int32_t FootprintCellClear(const Vector2& cell, const std::uint8_t flags, void* /*context*/) {
    StampCellOf(cell, flags, false);
    return 1;
}

void SetPlacementHookObject(PathGrid* const grid) {
    PlacementHook() = grid;
}

PathGrid* GetPlacementHookObject() {
    return PlacementHook();
}

}  // namespace tessera
