#pragma once
// How big a unit's model is drawn: its type's scale plus what its abilities add (a growth that
// runs over a second). While something adds to it the model follows the sum from frame to frame;
// otherwise it stands at the sum. Only the view reads it: the simulation never asks a model.

#include "base/real.h"

namespace tessera {

class Unit;

// The scale of the unit's type in the unit data (1 when the data give none).
Real UnitTypeModelScale(const Unit& unit);
// The type's scale plus the growth of every ability that changes it, in the unit's list order.
Real UnitModelScale(const Unit& unit);
// The unit's model takes its scale anew: bound to UnitModelScale while an ability adds to it,
// else set to it and let go.
void RefreshUnitScale(Unit& unit);

}  // namespace tessera
