#pragma once
// How the computer players measure ways over the path grid, in one place:
//
//   what is traced                        cells that block
//   a body's way to a point (option 1)    the ground walker's path flags, no occupant layer
//   a point's line to a point (0 and 32)  the same flags; 32 is the one-cell step of the line
//                                         (32 world units), not a flag word
//
// Units move and block no way; cliffs, water, trees and structures' footprints do. The cells
// blocked at each end are what the way is measured from and to (a hall's footprint, a tree) and
// are passed over. A body's way is the straight line where that is open and otherwise the
// shortest walk round what blocks it, cut off at the limit; a point's line is the straight line
// alone. Without a path grid every line is open and every way straight.

#include <cstdint>

#include "base/real.h"
#include "pathing/vector2.h"

namespace tessera {

// The path-flag mask of the traces (the flags in the top byte).
std::uint32_t ComputerTraceMask();
// False when a cell that blocks the mask lies on the straight line between its two open ends.
bool StraightLineOpen(const Vector2& a, const Vector2& b);
// The length in path-grid units of the shortest walk from a to b round what blocks the mask, or
// -1 when none is within `limit` path-grid units.
std::int32_t WalkLength(const Vector2& a, const Vector2& b, std::int32_t limit);

}  // namespace tessera
