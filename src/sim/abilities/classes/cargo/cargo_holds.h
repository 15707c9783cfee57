#pragma once
// The transports' cargo holds in a running game: the move ability's boarding walks reach the
// hold ("Acar") through its partners, and the units code finds a carried unit's carrier and a
// carrier's shared passengers through the carried-unit mark ("Acrg"). The game's hooks install
// both after the ability framework and take them back before it goes.

#include "sim/abilities/base/framework_ports.h"

namespace tessera {

class AbilityAcar;
class MovePartners;
class Unit;

MovePartners& CargoHoldPartners();
CarriedUnits& CargoCarriedUnits();

// The unit's hold, or null (an ability of a class below "Acar" counts).
AbilityAcar* FindCargoHold(const Unit& unit);

}  // namespace tessera
