#pragma once
// What every rule of the computer players' ability use asks of a unit: the thresholds of a badly
// hurt unit and whether the unit is a computer player's. The rules change units
// only through orders or through proposals to the owner's computer player.

#include "base/real.h"

namespace tessera {

class Unit;

// A unit is badly hurt below this share of its maximum life, or below kLowLife.
inline constexpr Real kLowLifeRatio = Real(1) / Real(3);
inline constexpr Real kLowLife = 200;

bool IsComputerControlled(const Unit& unit);

}  // namespace tessera
