#pragma once
// Small unit-side functions between the units and the world: the cell level under a world point
// (abilities, placement and the script compare heights of units and targets with it), the cell
// callbacks with which a structure's footprint is stamped into and lifted from the path grid's
// stamp layers, and the file-level values the widget placement reads.

#include <cstdint>

#include "base/real.h"
#include "pathing/vector2.h"

namespace tessera {

class PathGrid;

// The ground height under the world point that every machine shares: the view's deformations,
// which advance on the local clock, are left out (a platform above the ground counts).
Real GetSharedGroundHeight(Real x, Real y);

// The level (the world's GetCellLevel) of the pathing cell under the world point, the cell being
// the point's grid coordinates (object/map_rect.h) toward zero; -1 outside the grid.
std::int32_t GetTerrainLevelAtPoint(Real x, Real y);
// 1 when the cell at the point (already in cell units) is at the level, else 0.
std::int32_t IsCellAtLevel(const Vector2& cellPoint, std::int32_t level);

// The callbacks of a footprint's cell walk: a world point of a cell and the footprint's flag byte.
// The stamp gives every stamp layer among the flags (bit 0x4 left out) a stamp of the cell; the
// clear takes every flagged layer's stamp back. A flag byte of 0 changes nothing. Both answer 1
// (walk on).
std::int32_t FootprintCellStamp(const Vector2& cell, std::uint8_t flags, void* context);
std::int32_t FootprintCellClear(const Vector2& cell, std::uint8_t flags, void* context);

// The path grid that footprint placement tells about rectangles whose cells changed; null (the
// start) switches those notices off.
void SetPlacementHookObject(PathGrid* grid);
PathGrid* GetPlacementHookObject();

// The radius of the area alert raised when a unit is attacked.
inline constexpr Real kPlacementSearchRadius = 1100.0f;

}  // namespace tessera
