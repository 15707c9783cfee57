#pragma once
// The fog grid's accessors that the sight pass and the ghost pass call for every unit of every
// step, inline. Only those passes (and the grid itself) include this file, so these can be tuned
// without rebuilding every user of the grid; the rest of the grid answers through vision_grid.h.

#include <cstdint>

#include "base/real.h"
#include "game/vision_grid.h"
#include "object/object_handle.h"

namespace tessera {

// Sources are kept by handle index; indexes beyond this name no agent the table can hold.
inline constexpr std::int32_t kVisionMaxSourceIndex = 1 << 22;

// EncodeSightRadius, inline for the sight pass, which encodes every unit's radius every step.
inline std::uint16_t EncodeSightRadiusInline(const Real radius) {
    if (!(radius > 0)) return 0;
    const Real steps = radius / static_cast<Real>(kSightWordUnit) + 0.5f;
    if (!(steps < 65535.0f)) return 0xFFFF;
    return static_cast<std::uint16_t>(steps);
}

class VisionGridHotPath {
  public:
    // The cell of one axis: (value - origin) x scale as a whole number, clamped into 0..count-1
    // before any conversion, so no point (however far or not a number) converts out of range.
    static std::uint32_t AxisCell(const Real value, const Real origin, const Real scale,
                                  const std::uint32_t count) {
        const Real cell = (value - origin) * scale;
        if (!(cell >= Real{1})) return 0;
        if (cell >= static_cast<Real>(count)) return count - 1;
        return static_cast<std::uint32_t>(cell);
    }

    // The index of the point's cell (each axis clamped into the grid), as the grid's layers and a
    // source's stamp keep it. An open grid has the one cell 0.
    static std::uint32_t CellOf(const VisionGrid& grid, const Real x, const Real y) {
        return grid.CellIndex(AxisCell(x, grid.originX_, grid.scale_, grid.columns_),
                              AxisCell(y, grid.originY_, grid.scale_, grid.rows_));
    }

    // The players who see the cell (layer A); the cell is one that CellOf gave for this grid.
    static std::uint16_t PlayersSeeingCell(const VisionGrid& grid, const std::uint32_t cell) {
        return grid.layers_[0][cell];
    }

    // VisionGrid::SetSightSource with the point's cell worked out already (CellOf). A source that
    // stands where it stood, with the same players and radius, is only marked as visited.
    static void SetSightSourceAtCell(VisionGrid& grid, const ObjectHandle& handle,
                                     const std::uint16_t players, const std::uint32_t cell,
                                     const std::uint16_t sightWord) {
        if (grid.open_ || handle.index < 0 || handle.index >= kVisionMaxSourceIndex) return;
        const auto at = static_cast<std::size_t>(handle.index);
        if (at < grid.sources_.size()) {
            VisionGrid::Source& source = grid.sources_[at];
            if (source.serial == handle.serial && source.stampedCell == (cell | VisionGrid::kStampedBit) &&
                source.players == players && source.sightWord == sightWord) {
                // A source visited twice in a pass is counted once.
                if (source.pass != grid.pass_) ++grid.visitedStamped_;
                source.pass = grid.pass_;
                return;
            }
        }
        grid.RestampSource(handle, players, cell, sightWord);
    }
};

}  // namespace tessera
