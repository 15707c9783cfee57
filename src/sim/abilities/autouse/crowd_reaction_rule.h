#pragma once
// A computer player's unit with a stomp around itself ("AHtc") uses it when an enemy of a
// player's side strikes it or a friend calling for help, and at least three enemies on the ground
// stand within 500 of the one struck, outnumbering or matching the friends there. The count is made
// at most once a general-timer period.

namespace tessera {

class AbilityAHtc;
class Unit;

void CrowdReactionHeardAttacker(AbilityAHtc& stomp, Unit& owner, Unit* attacker, Unit& victim);

}  // namespace tessera
