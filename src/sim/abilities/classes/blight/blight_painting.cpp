#include "sim/abilities/classes/blight/blight_painting.h"

#include "object/map_rect.h"
#include "sim/abilities/classes/blight/ability_abli_blight_source.h"
#include "sim/abilities/classes/blight/blight_geometry.h"
#include "world/world_overlay_facade.h"
#include "world/world_rect.h"

namespace tessera {

void BlightDisc(const Real x, const Real y, const Real radius, const bool add) {
    const Real cx = SnapBlightCoordinate(x);
    const Real cy = SnapBlightCoordinate(y);
    const auto cells = static_cast<std::int32_t>(SnapBlightRadius(radius) / kBlightCell);
    for (const BlightRowSpan& span : BlightDiscRows(cells)) {
        // The row's cells, as the square from their lower corners to the upper ones.
        const Real minY = cy + static_cast<Real>(span.row) * kBlightCell;
        const Real minX = cx + static_cast<Real>(span.firstColumn) * kBlightCell;
        const Real maxX = cx + static_cast<Real>(span.lastColumn + 1) * kBlightCell;
        const Real maxY = minY + kBlightCell;
        WorldSetBlightInArea(WorldRect{minY, minX, maxY, maxX}, add ? 1 : 0);
        SetCellFlagsInRect(GridRect{minY, minX, maxY, maxX}, kPathFlagBlight, add);
    }
    if (!add) RestoreBlightSources(cx, cy, SnapBlightRadius(radius));
}

}  // namespace tessera
