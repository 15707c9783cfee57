#pragma once
// The count of the units around a point as one unit sees them, which several rules of the
// computer players' ability use weigh before they cast: a unit is a friend when the observer's
// player counts its player among its own side, else an enemy when the observer counts it as one.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Unit;

struct UnitCensus {
    std::int32_t friends = 0;
    std::int32_t enemies = 0;
    std::int32_t groundEnemies = 0;
};

// Units shielded from spells are left out unless countImmune is set.
UnitCensus CountUnitsAround(const Unit& observer, Real x, Real y, Real radius, bool countImmune);

}  // namespace tessera
