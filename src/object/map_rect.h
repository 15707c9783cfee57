#pragma once
// The map rectangle of the type registry and what works on it: conversions between world units and
// grid units (one grid unit is 32 world units from the map's minimum corner), loading the path map,
// editing and testing cell flags, and the layer values of cells.
//
// The scalar conversions work on the float's exponent: world to grid subtracts 5 (divides by 32),
// turning a value whose biased exponent is 5 or less (zero included) into 0 with its sign kept;
// grid to world adds 5 unless the exponent field is 0, when the value comes back unchanged.

#include <bit>
#include <cstdint>

#include "base/real.h"
#include "object/type_registry.h"
#include "pathing/path_grid.h"
#include "pathing/vector2.h"

namespace tessera {

namespace map_rect_detail {
inline constexpr std::uint32_t kExponentMask = 0x7F800000u;
inline constexpr std::uint32_t kExponentStep = 5u << 23;
// Adding 5 to an exponent of 250 or more would carry into the sign bit.
inline constexpr std::uint32_t kLargestScaled = kExponentMask - kExponentStep - (1u << 23);
// The values whose exponent the common path does not just raise: zero, denormals, infinities, no
// number, and those too large to scale.
Real GridToWorldRare(Real value);
}  // namespace map_rect_detail

Real WorldToGrid(Real value);
// Inline, as every position read goes through it; a map's positions all take the first test alone
// (exponent 0 wraps round to fail it).
inline Real GridToWorld(const Real value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    if ((bits & map_rect_detail::kExponentMask) - 1u < map_rect_detail::kLargestScaled)
        return std::bit_cast<Real>(bits + map_rect_detail::kExponentStep);
    return map_rect_detail::GridToWorldRare(value);
}
// The point forms subtract (world to grid) or add (grid to world) the map minimum.
Real WorldToGridX(Real x);
Real WorldToGridY(Real y);
void GridToWorldX(Real& g);
void GridToWorldY(Real& g);
Vector2 WorldToGridPoint(Vector2 world);
// Inline with the map's corner looked up once: every unit's position goes through it.
inline Vector2 GridToWorldPoint(const Vector2 grid) {
    const TypeRegistry* const registry = GetTypeRegistry();
    const Real minX = registry != nullptr ? registry->mapMinX : 0;
    const Real minY = registry != nullptr ? registry->mapMinY : 0;
    return {GridToWorld(grid.x) + minX, GridToWorld(grid.y) + minY};
}
// The cell index of a grid coordinate: toward zero, saturated (pathing/cell_index.h).
std::int32_t GridToCell(Real g);

// The registry's path grid, or null without a registry.
PathGrid* GetPathGrid();

// Sets the map rectangle (record {minimum y, minimum x, maximum y, maximum x}), the path scales
// (scale B; derived A / 0.49 x B) and the grid size, then ORs the path map's flags into the cells
// ("Q5PM" or a TGA image in its place) and rebuilds the regions. Without a file name, or an empty
// one, only the sizing and the rebuild happen; a file that is missing or cannot be read leaves the
// grid as sized and skips the rebuild. False, with a log line, for a file that cannot be read.
bool ReadPathMap(const GridRect& bounds, const char* fileName, const Real& a, const Real& b);
// Rebuilds the engine's derived path data over the cells of a world rectangle (corners in any
// order), or over the whole grid for null.
void RefreshPathRegion(const GridRect* worldRect);
// x into [minimum x, maximum x - 32], y likewise, in place.
void ClampPointToMap(Vector2& point);

// Cell flags: the byte is OR-ed into (set) or cleared from (not set) the top byte of the cell word.
// Cells outside the grid are skipped.
void SetCellFlags(std::uint32_t* cell, std::uint8_t flags, bool set);
void SetCellFlagsAtPoint(Real x, Real y, std::uint8_t flags, bool set);
void SetCellFlagsAt(std::int32_t col, std::int32_t row, std::uint8_t flags, bool set);
// Rows start..end-1 and columns start..end-1, start and end from the rectangle's corners.
void SetCellFlagsInRect(const GridRect& worldRect, std::uint8_t flags, bool set);
void SetCellFlagsInGridRect(const CellRect& rect, std::uint8_t flags, bool set);

// True when the cell at the world point is free for the mask. A given body's own occupant is lifted
// out while asking; the grid's test switch is 1 meanwhile. Both are restored.
bool PathGridTestPoint(Vector2 point, const std::uint32_t& mask, GridOccupant* body);
// The test with mask ((flags & 0x7F) << 24) | flags.
bool IsPointPathableMasked(Vector2 point, std::uint8_t flags, GridOccupant* body);
// The test with mask (flags & 0x7F) << 24.
bool IsPointPathableHigh(Vector2 point, std::uint8_t flags, GridOccupant* body);

struct CellLayerQuery {
    int layer = 0;
    std::uint8_t aboveValue = 0;
    std::uint8_t belowValue = 0;
};
// Layer 0: the cell's low byte with the low seven path-flag bits; layers 1..4: the layer cell's
// level against +-2^30 (above value, below value, else 0); other layers 255.
std::uint8_t GetCellLayerValue(Real x, Real y, const CellLayerQuery& query);
std::uint8_t GetCellLayerValueAtCell(std::int32_t col, std::int32_t row, const CellLayerQuery& query);

}  // namespace tessera
