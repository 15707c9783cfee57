#pragma once
// Blowing a unit up where it stands: the explosion art of the ability type "Arng" at the unit,
// a ripple of the ground there, the unit marked (0x2000) with its life set to zero and, when
// asked, area damage around it with the unit as its source (kind 32, flags 10, attack type 1,
// targets 346). The art stands at the unit's height over its point (on the shared ground).

namespace tessera {

class Unit;

void DetonateUnit(Unit& unit, bool dealDamage);

}  // namespace tessera
