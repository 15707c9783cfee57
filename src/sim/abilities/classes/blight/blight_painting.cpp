#include "sim/abilities/classes/blight/blight_painting.h"

#include <algorithm>

#include "object/map_rect.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/blight/ability_abli_blight_source.h"
#include "sim/abilities/classes/blight/blight_geometry.h"
#include "sim/units/widgets/destructable.h"
#include "sim/units/widgets/widget.h"
#include "world/world_overlay_facade.h"
#include "world/world_rect.h"

namespace tessera {

namespace {

// The cells of a world rectangle whose sides lie on lattice lines.
void PaintBlightCells(const Real minX, const Real minY, const Real maxX, const Real maxY, const bool add,
                      const std::uint16_t playerBits) {
    const WorldRect area{minY, minX, maxY, maxX};
    WorldSetBlightInArea(area, add ? 1 : 0);
    WorldSetBlightPlayerBitsInArea(area, playerBits, add ? 1 : 0);
    SetCellFlagsInRect(GridRect{minY, minX, maxY, maxX}, kPathFlagBlight, add);
}

// Which destructables new blight reaches: those standing in the square, or within the radius of
// the centre when the radius is above 0.
struct BlightReach {
    Real minX = 0;
    Real minY = 0;
    Real maxX = 0;
    Real maxY = 0;
    Real radius = 0;
    bool Holds(const Vector3& at) const {
        if (radius > 0) {
            const Real cx = (minX + maxX) / 2;
            const Real cy = (minY + maxY) / 2;
            return (at.x - cx) * (at.x - cx) + (at.y - cy) * (at.y - cy) <= radius * radius;
        }
        return at.x >= minX && at.x <= maxX && at.y >= minY && at.y <= maxY;
    }
};

int TreatDestructable(Agent* const agent, void* const data) {
    auto* const destructable = dynamic_cast<Destructable*>(agent);
    if (destructable != nullptr &&
        static_cast<const BlightReach*>(data)->Holds(destructable->GetPosition().GetPosition()))
        UseDestructableAltTexture(*destructable);
    return 1;
}

// A destructable on new blight takes its blighted look, once (the look is its mark).
void TreatDestructablesIn(BlightReach reach) {
    ForEachAgentOfType(kDestructableCode, &TreatDestructable, &reach, true);
}

}  // namespace

void BlightSpread(const Real x, const Real y, const bool add, const std::uint16_t playerBits) {
    const Real cx = SnapBlightSpot(x);
    const Real cy = SnapBlightSpot(y);
    PaintBlightCells(cx - kBlightCell, cy - kBlightCell, cx + kBlightCell, cy + kBlightCell, add, playerBits);
    if (add) {
        TreatDestructablesIn({cx - kBlightCell, cy - kBlightCell, cx + kBlightCell, cy + kBlightCell});
    } else {
        RestoreBlightSources(cx, cy, 1.0f);
    }
}

void BlightDisc(const Real x, const Real y, const Real radius, const bool add,
                const std::uint16_t playerBits) {
    const Real cx = SnapBlightCoordinate(x);
    const Real cy = SnapBlightCoordinate(y);
    const Real snapped = SnapBlightRadius(radius);
    const auto cells = static_cast<std::int32_t>(snapped / kBlightCell);
    for (const BlightRowSpan& span : BlightDiscRows(cells)) {
        // The row's cells, as the square from their lower corners to the upper ones.
        const Real minY = cy + static_cast<Real>(span.row) * kBlightCell;
        const Real minX = cx + static_cast<Real>(span.firstColumn) * kBlightCell;
        const Real maxX = cx + static_cast<Real>(span.lastColumn + 1) * kBlightCell;
        const Real maxY = minY + kBlightCell;
        PaintBlightCells(minX, minY, maxX, maxY, add, playerBits);
    }
    if (add) {
        TreatDestructablesIn({cx - snapped, cy - snapped, cx + snapped, cy + snapped, snapped});
    } else {
        RestoreBlightSources(cx, cy, snapped);
    }
}

void BlightRect(const Real minX, const Real minY, const Real maxX, const Real maxY, const bool add,
                const std::uint16_t playerBits) {
    const Real left = SnapBlightCoordinate(minX);
    const Real bottom = SnapBlightCoordinate(minY);
    const Real right = SnapBlightCoordinate(maxX);
    const Real top = SnapBlightCoordinate(maxY);
    // Sides that snap to one lattice line (or cross) hold no cell.
    if (right <= left || top <= bottom) return;
    PaintBlightCells(left, bottom, right, top, add, playerBits);
    if (add) {
        TreatDestructablesIn({left, bottom, right, top});
    } else {
        RestoreBlightSources((left + right) / 2, (bottom + top) / 2,
                             std::max(right - left, top - bottom) / 2);
    }
}

}  // namespace tessera
