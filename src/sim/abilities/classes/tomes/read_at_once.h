#pragma once
// A computer player's unit reads a manual or a tome as soon as it has it (only a computer
// player's units have their abilities switched on): when the spell becomes active on such a unit
// it uses itself by its own order, carried out at once outside the unit's order queue. The use
// waits for the root timer's next pass, so that an item's spell is first in its carrier's list
// and knows the slot whose order it answers.

namespace tessera {

namespace platform::objects {
class Event;
}

class AbilityAAsm;

// From the spell's Activate.
void ReadAtOnceWhenActive(AbilityAAsm& spell);
// True when the event was the root timer's, which the use takes.
bool ReadAtOnceOnEvent(AbilityAAsm& spell, const platform::objects::Event& event);

}  // namespace tessera
