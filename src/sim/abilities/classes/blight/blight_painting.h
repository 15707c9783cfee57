#pragma once
// Blight painted on the map: the four cells around a lattice point, a disc of cells around one or
// a rectangle of cells, set or cleared on the terrain's blight and on the blight flag of the path
// cells under it. After a clear every blight source paints its own blight again, so that only
// ground no standing source blights is cleared.

#include <cstdint>

#include "base/real.h"

namespace tessera {

// The path cells' blight flag.
inline constexpr std::uint8_t kPathFlagBlight = 0x20;

// Every player's claim: what a clear from a script or a dispel takes off the ground.
inline constexpr std::uint16_t kAllBlightPlayers = 0xFFFF;

// The player bits name the players whose sources blight the cells (bit 1 << player index mod 16);
// a paint sets them on its cells, a clear takes them off. New blight gives every destructable it
// reaches its blighted look.

// Snaps the point to the lattice point at or below it + 64 ((10, -10) to (0, 0)), then sets (add)
// or clears the four cells touching that lattice point.
void BlightSpread(Real x, Real y, bool add, std::uint16_t playerBits);
// Snaps the centre to the nearest lattice point and the radius to a multiple of 128, then sets
// (add) or clears the disc's cells.
void BlightDisc(Real x, Real y, Real radius, bool add, std::uint16_t playerBits);
// Snaps each side to the nearest lattice line, then sets (add) or clears the cells between them;
// a clear has the sources paint again around the rectangle's centre, out to its larger half-side.
void BlightRect(Real minX, Real minY, Real maxX, Real maxY, bool add, std::uint16_t playerBits);

}  // namespace tessera
