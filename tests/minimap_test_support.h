#pragma once
// Test support: the minimap picture's pixel of a unit, found as the picture finds it (the unit's
// view point, its fog cell, that cell's pixel).

#include <cstdint>

#include "game/game.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/game/minimap/minimap_image.h"
#include "ui/game/minimap/minimap_layout.h"

namespace tessera::testing {

inline std::uint32_t MinimapPixelOfUnit(const MinimapLayout& layout, const MinimapImage& image,
                                        const Unit& unit) {
    const Vector3 at = GetUnitViewPosition(unit).point;
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    GetGame()->Vision().CellOfPoint(Real(at.x), Real(at.y), column, row);
    int px = 0;
    int py = 0;
    layout.PixelOfCell(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row), px, py);
    return image.At(px, py);
}

}  // namespace tessera::testing
