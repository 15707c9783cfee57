#pragma once
// The frost slow "Bfro": the unit moves and attacks slower by the game's frost shares for the
// time; a unit slowed by frost already has its one slow renewed.

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Unit;

inline constexpr TypeCode kFrostSlowBuff = CodeFromString("Bfro");

void AttachOrRenewFrostSlow(Unit& unit, Real duration);

}  // namespace tessera
