#pragma once
// The frost slow "Bfro": the unit moves and attacks slower by the game's frost shares for the
// time; a unit slowed by frost already has its one slow renewed.

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Unit;

inline constexpr TypeCode kFrostSlowBuff = CodeFromString("Bfro");

// locked: the slow came from a unit under the ability lock; it is put on (or renewed) all the same,
// with both rate changes 0.
void AttachOrRenewFrostSlow(Unit& unit, Real duration, bool locked = false);

}  // namespace tessera
