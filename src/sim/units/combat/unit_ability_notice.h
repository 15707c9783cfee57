#pragma once
// One notice to every ability of a unit: an attack of the unit's starts (the value is its target),
// or the unit goes somewhere its abilities must know of (into a mine, onto a building site, out of
// a buff that held it; the value is null).

namespace tessera {

class Agent;
class Unit;

// Calls OnUnitNotification with the value on each ability of the unit's list, from the head; an
// ability may take itself off the list when it hears it.
void NotifyUnitAbilities(const Unit& unit, Agent* value);

}  // namespace tessera
