// The map document's size: resizing the terrain and what follows it (the regions' grid, the
// placed objects' heights).

#include <array>
#include <cmath>
#include <cstdint>

#include "editor/document/map_document.h"
#include "editor/document/parts/camera_layer.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "world/placed/doodad_layer.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/world_names.h"
#include "world/world_rect.h"

namespace tessera {

namespace {

constexpr float kBoundsTolerance = 0.01f;
// Region grid units in one terrain cell.
constexpr std::int32_t kRegionUnitsPerCell =
    static_cast<std::int32_t>(world_names::kTerrainCellSize / kRegionGridUnit);

bool Near(const float a, const float b) {
    return std::fabs(a - b) <= kBoundsTolerance;
}

// Whole cells between two edges, the fraction dropped.
std::int32_t Cells(const float from, const float to) {
    return static_cast<std::int32_t>((to - from) / world_names::kTerrainCellSize);
}

}  // namespace

bool MapDocument::ResizeTerrain(const std::array<std::int32_t, 4>& cells) {
    Terrain& terrain = GetTerrain();
    const WorldRect before = terrain.Grid().Bounds();
    if (terrain.Resize(cells) == 0) return false;
    const WorldRect after = terrain.Grid().Bounds();
    // The terrain rounds the sides to whole chunks: the grid's own corners say what was added.
    Regions().ShiftAndClamp(Cells(after.minX, before.minX) * kRegionUnitsPerCell,
                            Cells(after.minY, before.minY) * kRegionUnitsPerCell, after.minX, after.minY,
                            terrain.Grid().Width() * kRegionUnitsPerCell,
                            terrain.Grid().Height() * kRegionUnitsPerCell);
    RefreshAllObjects();
    SetModified(true);
    return true;
}

bool MapDocument::SetMapBounds(const WorldRect& bounds) {
    const WorldRect current = GetTerrain().Grid().Bounds();
    if (Near(bounds.minY, current.minY) && Near(bounds.minX, current.minX) &&
        Near(bounds.maxY, current.maxY) && Near(bounds.maxX, current.maxX))
        return false;
    ResizeTerrain({Cells(bounds.minY, current.minY), Cells(bounds.minX, current.minX),
                   Cells(current.maxY, bounds.maxY), Cells(current.maxX, bounds.maxX)});
    SetModified(true);
    return true;
}

void MapDocument::RefreshAllObjects() {
    Doodads().RefreshHeights(nullptr, nullptr);
    Units().RefreshHeights(nullptr, nullptr);
    Cameras().RefreshHeights(nullptr, nullptr);
}

}  // namespace tessera
