#pragma once
// What a buff that held its owner back does when it ends: a unit a computer player has adopted is
// told to go on with its plan, and a hostile neutral's attack looks home again.

namespace tessera {

class Unit;

// Order 0xD0006 for the owner's own player, at once, when a computer player has adopted it.
void BuffResumeOrder(Unit& owner);
// A hostile neutral's attack checks whether it has strayed from home.
void BuffCheckHome(Unit& owner);

}  // namespace tessera
