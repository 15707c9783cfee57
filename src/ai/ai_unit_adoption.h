#pragma once
// A unit that may need a computer player: the unit code hands over every unit made for a player
// or passing to one.

namespace tessera {

class Unit;

// Nothing for a unit that refuses orders. A gold mine becomes a town site; a unit of a player with
// a computer player is adopted by it (the neutral-hostile player's join camps) and marked as
// computer-controlled.
void AIAdoptUnit(Unit* unit);
// The unit leaves its guard post and group, its abilities are switched off, and it is adopted
// again as a new unit.
void AIReadoptUnit(Unit& unit);
// The unit's answer to the job order: a unit whose record says so attacks a random target, a
// computer player's unit takes its next job, any other unit goes back to its standing tasks.
void UnitRunAIJob(Unit& unit);

}  // namespace tessera
