#pragma once
// What the heals share: a unit whose life no heal changes, and the unit flag under which a unit
// is refused as a heal's target (and skipped by an area heal once its effect is shown).

#include <cstdint>

#include "sim/units/core/unit.h"

namespace tessera {

inline constexpr std::uint32_t kUnitFlagRefusesHeals = 0x40000000;
// Refused: the target has that flag.
inline constexpr std::int32_t kStatusHealRefused = 147;
// Refused: the target has no life to win back.
inline constexpr std::int32_t kStatusNothingToHeal = 26;

// A dead unit takes no life from a heal.
inline bool HealLeavesUnitAlone(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagDead) != 0;
}

// The life the heal gives, unless the unit takes none.
inline void HealUnit(Unit& unit, const Real amount) {
    if (!HealLeavesUnitAlone(unit)) unit.AddLife(amount);
}

}  // namespace tessera
