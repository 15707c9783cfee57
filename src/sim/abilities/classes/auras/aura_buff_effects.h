#pragma once
// What the aura buffs share: the owner flag that locks a unit's abilities, under which a buff
// lasts and refreshes but changes nothing on its unit.

#include <cstdint>

#include "sim/units/core/unit.h"

namespace tessera {

inline bool AbilitiesLocked(const Unit& unit) {
    return (unit.unitFlags & kUnitFlagSecondRecord) != 0;
}

}  // namespace tessera
