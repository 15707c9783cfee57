#pragma once
// What a unit held in place may not do: build, gather, repair, load, unload and the other work and
// carrying abilities of the list; each found is disabled once more, or once less.

#include "base/real.h"

namespace tessera {

class Unit;

void SetEnsnareDisables(Unit& unit, bool enable);

// A held unit sinks towards the ground at the rate; with rate 0 it keeps its height. The hold
// ends with the same rate (0: nothing to end).
void BeginGroundHold(Unit& unit, Real rate);
void EndGroundHold(Unit& unit, Real rate);

}  // namespace tessera
