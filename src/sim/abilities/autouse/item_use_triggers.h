#pragma once
// A computer-controlled unit's item spells use themselves when their moment comes in a fight: the
// mending item once it is missing as much life as it heals, the restoring item once it is missing
// as much as it restores, and the stone skin when an enemy's hit finds the carrier at 100 life or
// less. Each hears the hits on its carrier and uses itself at once.

namespace tessera {

class Ability;
class Unit;

// Whether the item spell would use itself on a hit from the source (null: none) now; false for a
// spell of no such item.
bool ItemUseWanted(const Ability& item, const Unit& owner, const Unit* source);

// The rule on the running game: a hit on the owner itself; true when the spell is an item spell
// of the rule's (whether it used itself or not).
bool ItemUseHeardAttacker(Ability& item, Unit& owner, Unit* attacker, const Unit& victim);

}  // namespace tessera
