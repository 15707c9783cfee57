#pragma once
// Blight painted on the map: a disc of cells around a lattice point, set or cleared on the
// terrain's blight and on the blight flag of the path cells under it.

#include <cstdint>

#include "base/real.h"

namespace tessera {

// The path cells' blight flag.
inline constexpr std::uint8_t kPathFlagBlight = 0x20;

// Snaps the centre to the nearest lattice point and the radius to a multiple of 128, then sets
// (add) or clears the disc's cells. After a clear every blight source paints its own blight
// again, so that only ground no standing source blights is cleared.
void BlightDisc(Real x, Real y, Real radius, bool add);

}  // namespace tessera
