#pragma once
// A computer-controlled unit's item spells use themselves when their moment comes in a fight:
// - the mending item once it is missing as much life as it heals, the restoring item once it is
//   missing as much as it restores;
// - the stone skin when an enemy's hit finds the carrier at 100 life or less;
// - the bones rod when an enemy that cannot see through the carrier's cover leaves it badly hurt;
// - the sentinel's call once the carrier is down to 250 life;
// - the drake's call when a faster enemy that the carrier cannot strike is on it;
// - the mending horn when a player's unit attacks a friend;
// - the hound's call when an enemy caster hero that spells can reach attacks a friend.
// The first five hear the hits on their carrier, the last two the attacks their carrier hears of.

namespace tessera {

class Ability;
class Unit;

// Whether the item spell would use itself now on the notice of an attacker (null: the hit names
// none) striking the victim (the owner itself for a hit on it); false for a spell of no such item.
bool ItemUseWanted(const Ability& item, const Unit& owner, Unit* attacker, const Unit& victim);

// The rule on the running game; true when the spell is an item spell of the rule's (whether it
// used itself or not).
bool ItemUseHeardAttacker(Ability& item, Unit& owner, Unit* attacker, const Unit& victim);

}  // namespace tessera
