#pragma once
// A computer player's unit with the draining toggle ("AEim") switches it on when a hit finds at
// least three enemies on the ground around it, and off five seconds after the last hit.

namespace tessera {

class AbilityAEim;
class Unit;

void DrainingToggleHeardHit(AbilityAEim& toggle, Unit& owner);

}  // namespace tessera
