#pragma once
// The count of the units around a point as one unit sees them, which several rules of the
// computer players' ability use weigh before they cast: a unit is a friend when the observer's
// player counts its player among its own side, else an enemy when the observer counts it as one;
// no unit counts twice.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Unit;

// Units with more mana than this count among those "with mana".
inline constexpr Real kCensusManaFloor = 20;
// Friends whose longest attack reaches beyond this count among those "with reach".
inline constexpr Real kCensusReachFloor = 200;

struct UnitCensus {
    std::int32_t friends = 0;
    std::int32_t enemies = 0;
    std::int32_t groundFriends = 0;
    std::int32_t groundEnemies = 0;
    std::int32_t friendsWithMana = 0;
    std::int32_t enemiesWithMana = 0;
    std::int32_t friendsWithReach = 0;
    // In play in the strict sense.
    std::int32_t enemiesInPlay = 0;
    // With an attack, and not a ward.
    std::int32_t armedEnemies = 0;
};

// A unit flies while it is an air unit that nothing holds down to the ground (a net or roots).
bool IsFlyingUnit(const Unit& unit);

// Units shielded from spells are left out unless countImmune is set.
UnitCensus CountUnitsAround(const Unit& observer, Real x, Real y, Real radius, bool countImmune);

}  // namespace tessera
