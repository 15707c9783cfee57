#include "sim/abilities/classes/blight/blight_painting.h"

#include <algorithm>

#include "object/map_rect.h"
#include "sim/abilities/classes/blight/ability_abli_blight_source.h"
#include "sim/abilities/classes/blight/blight_geometry.h"
#include "world/world_overlay_facade.h"
#include "world/world_rect.h"

namespace tessera {

namespace {

// The cells of a world rectangle whose sides lie on lattice lines.
void PaintBlightCells(const Real minX, const Real minY, const Real maxX, const Real maxY, const bool add) {
    WorldSetBlightInArea(WorldRect{minY, minX, maxY, maxX}, add ? 1 : 0);
    SetCellFlagsInRect(GridRect{minY, minX, maxY, maxX}, kPathFlagBlight, add);
}

}  // namespace

void BlightSpread(const Real x, const Real y, const bool add) {
    const Real cx = SnapBlightSpot(x);
    const Real cy = SnapBlightSpot(y);
    PaintBlightCells(cx - kBlightCell, cy - kBlightCell, cx + kBlightCell, cy + kBlightCell, add);
    if (!add) RestoreBlightSources(cx, cy, 1.0f);
}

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
        PaintBlightCells(minX, minY, maxX, maxY, add);
    }
    if (!add) RestoreBlightSources(cx, cy, SnapBlightRadius(radius));
}

void BlightRect(const Real minX, const Real minY, const Real maxX, const Real maxY, const bool add) {
    const Real left = SnapBlightCoordinate(minX);
    const Real bottom = SnapBlightCoordinate(minY);
    const Real right = SnapBlightCoordinate(maxX);
    const Real top = SnapBlightCoordinate(maxY);
    // Sides that snap to one lattice line (or cross) hold no cell.
    if (right <= left || top <= bottom) return;
    PaintBlightCells(left, bottom, right, top, add);
    if (!add)
        RestoreBlightSources((left + right) / 2, (bottom + top) / 2,
                             std::max(right - left, top - bottom) / 2);
}

}  // namespace tessera
