// The terrain's three nested areas: its bounds (the grid points' extent), the camera bounds (a
// four-corner area inside them, outside of which no pathing kind is allowed; the part of
// terrain_camera_bounds.h) and the inset bounds (the camera bounds widened by the margins, outside
// of which grid points are marked); and the editor's resize of the grid.

#include <algorithm>

#include "base/c_random.h"
#include "base/shared_constants.h"
#include "pathing/cell_index.h"
#include "world/map/map_info.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_weather.h"

namespace tessera {

namespace names = world_names;

namespace {

// A grid side within the map size limits, in whole multiples of the map size step (so that every
// chunk stays whole). The side grows to the next multiple, never shrinks to one: a resize then
// keeps every cell asked for, and the extra cells come at the far side.
std::int32_t FitSide(const std::int32_t side) {
    const std::int32_t m = names::kMapSizeMultiple;
    std::int32_t smallest = std::max(GetMinMapSide(), m);
    std::int32_t largest = GetMaxMapSide();
    if (largest <= 0 || largest > names::kMaxGridSide) largest = names::kMaxGridSide;
    smallest = (smallest + m - 1) / m * m;
    largest = std::max(largest / m * m, m);
    smallest = std::min(smallest, largest);
    const std::int32_t clamped = std::clamp(side, smallest, largest);
    return std::min((clamped + m - 1) / m * m, largest);
}

}  // namespace

// --- Bounds ------------------------------------------------------------------------------------------

// --- Resize ------------------------------------------------------------------------------------------

int Terrain::Resize(const std::array<std::int32_t, 4>& cells) {
    if (grid_.Cells().empty()) return 0;
    const std::int32_t bottom = cells[0];
    const std::int32_t left = cells[1];
    const std::int32_t newWidth = FitSide(grid_.Width() + left + cells[3]);
    const std::int32_t newHeight = FitSide(grid_.Height() + bottom + cells[2]);
    // The points keep their world positions: the grid grows toward lower indices on the left and
    // bottom, and every index must still fit its 9 bits.
    const std::int64_t firstX = static_cast<std::int64_t>(grid_.Cells().front().XIndex()) - left;
    const std::int64_t firstY = static_cast<std::int64_t>(grid_.Cells().front().YIndex()) - bottom;
    if (firstX < 0 || firstY < 0 || firstX + newWidth > 511 || firstY + newHeight > 511) return 0;

    std::vector<TerrainCell> points(static_cast<std::size_t>(newWidth + 1) *
                                    static_cast<std::size_t>(newHeight + 1));
    std::uint32_t number = 0;
    for (std::int32_t row = 0; row <= newHeight; ++row) {
        for (std::int32_t col = 0; col <= newWidth; ++col, ++number) {
            const std::int32_t sourceCol = col - left;
            const std::int32_t sourceRow = row - bottom;
            const std::int32_t c = std::clamp(sourceCol, 0, grid_.Width());
            const std::int32_t r = std::clamp(sourceRow, 0, grid_.Height());
            TerrainCell& point = points[number];
            point = *grid_.GetCellAt(c, r);
            if (c != sourceCol || r != sourceRow) {
                // A new point: a copy of the nearest edge point with variations of its own.
                const auto tileVariation = static_cast<std::uint8_t>(tileList_.PickTileVariation() & 0x1F);
                const auto cliffVariation = static_cast<std::uint8_t>(CRandomIntInRange(0, 3) << 5);
                point.variation = static_cast<std::uint8_t>(tileVariation | cliffVariation);
            }
            point.SetIndices(static_cast<std::uint32_t>(firstX + col),
                             static_cast<std::uint32_t>(firstY + row));
            point.SetNumber(number);
            point.depth = 0;
        }
    }

    ReleaseChunks();
    const std::array<std::int32_t, 4> added{bottom, left, newHeight - grid_.Height() - bottom,
                                            newWidth - grid_.Width() - left};
    grid_.Assign(newWidth, newHeight, std::move(points));

    grid_.SetBoundsFromCells();
    BuildChunks();
    pathing_.ExtendPathingGrid(added);
    shadows_.ResizeShadowMap(added);
    if (weather_ != nullptr) weather_->UpdateBounds();
    AllocShadingMaps();
    UpdateNormals(0, 0, -1, -1);
    BuildHeightLayers(true, 3);
    cameraBounds_.MarkOutsideCells();
    cameraBounds_.RefreshBoundsDisplay();
    modified_ = 1;
    return 1;
}

}  // namespace tessera
