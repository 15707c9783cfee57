#pragma once
// A computer-controlled unit with a spell cast on a unit (the wolves' devour, "Adev") answers an
// attacker of a player's side (not a neutral one) that strikes it or a friend of its side: it asks
// its computer player to cast the spell on the attacker, when the spell would take the attacker
// now.

namespace tessera {

class AbilityAAsp;
class Unit;

void PlayerAttackerCastHeardAttacker(AbilityAAsp& spell, Unit& owner, Unit* attacker, Unit& victim);

}  // namespace tessera
