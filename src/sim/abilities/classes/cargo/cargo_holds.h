#pragma once
// The transports' cargo holds in a running game: the move ability's boarding walks reach the
// hold ("Acar") through its partners, and the units code finds a carried unit's carrier and a
// carrier's shared passengers through the carried-unit mark ("Acrg"). Installed after the
// ability framework, taken back before it goes.

namespace tessera {

class AbilityAcar;
class Unit;

void InstallCargoHolds();
void RemoveCargoHolds();

// The unit's hold, or null (an ability of a class below "Acar" counts).
AbilityAcar* FindCargoHold(const Unit& unit);

}  // namespace tessera
