#pragma once
// The job step of a computer player's transport that has no one to carry: it puts down those
// still aboard where it stands, else drives back to its player's structures and waits there; a
// transport with nowhere to go asks again every 5 s.

namespace tessera {

class AbilityAdro;
class Unit;

// Whether the step gave the transport something to do (or set it waiting): the job dispatch stops
// there.
bool AICarrierReturnStep(AbilityAdro& carrier, Unit& unit);

}  // namespace tessera
