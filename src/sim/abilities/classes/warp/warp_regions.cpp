/*
 * Reaches the warp table through the type registry's world engine, and turns a world rectangle
 * into a block of path cells. Saving and loading pass on to the table, and both answer false when
 * there is no world.
 */
#include "sim/abilities/classes/warp/warp_regions.h"

#include <algorithm>

#include "object/map_rect.h"
#include "object/type_registry.h"
#include "pathing/cell_index.h"
#include "pathing/warp_region_table.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

WarpRegionTable* GameWarpRegions() {
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return nullptr;
    return &registry->Engine()->Warps();
}

CellRect WarpCellsOfWorldRect(const Real minX, const Real minY, const Real maxX, const Real maxY) {
    const Real x0 = WorldToGridX(std::min(minX, maxX));
    const Real x1 = WorldToGridX(std::max(minX, maxX));
    const Real y0 = WorldToGridY(std::min(minY, maxY));
    const Real y1 = WorldToGridY(std::max(minY, maxY));
    // A cell counts when its centre (c + 0.5) lies within [low, high].
    CellRect cells;
    // The negated floor rounds up, giving the first cell whose centre is not below the low edge.
    // From 2.3 to 5.6 in grid units, -floor(-1.8) is 2 and floor(5.1) is 5, so cells 2 to 5 count.
    cells.col0 = -CellFloor(Real{0.5f} - x0);
    cells.col1 = CellAfter(CellFloor(x1 - Real{0.5f}));
    cells.row0 = -CellFloor(Real{0.5f} - y0);
    cells.row1 = CellAfter(CellFloor(y1 - Real{0.5f}));
    return cells;
}

bool SaveWarpRegions(platform::objects::MemoryStream& stream) {
    const WarpRegionTable* const table = GameWarpRegions();
    if (table == nullptr) return false;
    table->Save(stream);
    return true;
}

bool LoadWarpRegions(platform::objects::MemoryStream& stream) {
    WarpRegionTable* const table = GameWarpRegions();
    return table != nullptr && table->Load(stream);
}

}  // namespace tessera
