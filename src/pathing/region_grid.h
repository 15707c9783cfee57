#pragma once
// Regions on the engine's grid: shapes that list the cells of a region and tell their owner when
// a body's cell comes into or goes out of them ("cp&e" enter, "cp&l" leave, with the body as the
// notification's source). Crossings are found after each step of the engine's first clock.

#include <cstdint>
#include <vector>

#include "base/type_code.h"

namespace tessera {

class HandleObject;
class PathGrid;
class Shape;
class WorldEngine;

inline constexpr TypeCode kNotifyRegionEnter = CodeFromString("cp&e");
inline constexpr TypeCode kNotifyRegionLeave = CodeFromString("cp&l");
// One of the flag-word bits the object model keeps: the shape is a region and reports crossings.
inline constexpr std::uint32_t kRegionShapeBit = 0x02000000u;

// A new region shape for an owner link (null: none), on the engine's grid.
Shape* NewRegionShape(WorldEngine& engine, HandleObject* ownerLink);
// Lists (flagWord has 0x1000000) or unlists one cell / a cell rectangle [row0, row1) x [col0, col1).
void RegionSetCell(PathGrid& grid, std::int32_t col, std::int32_t row, Shape& region, std::uint32_t flagWord);
void RegionSetRect(PathGrid& grid, std::int32_t row0, std::int32_t col0, std::int32_t row1, std::int32_t col1,
                   Shape& region, std::uint32_t flagWord);
// Every region shape listed in the cell, in listing order.
void RegionsAt(const PathGrid& grid, std::int32_t col, std::int32_t row, std::vector<Shape*>& out);

// Compares each body's regions with those of its last check (bodies in handle order, regions in
// listing order) and notifies the regions' owners: leaves first, then enters.
void UpdateRegionCrossings(WorldEngine& engine);

}  // namespace tessera
