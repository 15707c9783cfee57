#pragma once
// Whether a computer player's unit that was just hit steps back from its attacker. The move
// ability asks it (through the computer players' port) and, on yes, moves the unit away. A unit
// steps back in thin bands of its life (600 to 610, 500 to 510, ... and 100 to 110), so that it
// breaks off once on the way down rather than at every hit, and when it is close to dying.

#include "base/real.h"

namespace tessera {

class Unit;

// What the decision reads of the unit and its attacker, once the unit qualifies at all.
struct RetreatCase {
    Real life = 0;
    Real maxLife = 0;
    bool hero = false;
    bool armed = true;
    Real moveSpeed = 0;
    bool attackerArmed = true;
    bool attackerHero = false;
    bool attackerMoves = true;
    // The unit is attacking this attacker.
    bool attackerIsTarget = false;
    // The attacker is held by an ensnaring buff.
    bool attackerEnsnared = false;
    // The unit's reach against the attacker, and the attacker's against the unit.
    Real ownRange = 0;
    Real attackerRange = 0;
};

bool RetreatsFrom(const RetreatCase& c);

// Which of its units the computer player lets step back (the script's flag bits 0x8 and 0x10).
struct StepBackPermission {
    bool heroes = false;
    bool others = false;
};

// The whole rule on the running game: the unit must be a computer player's, no structure-like
// unit, not already fleeing (a plain move) and hit by an enemy, and its computer player must
// allow it.
bool ShouldRetreatFrom(Unit& unit, Unit& attacker, StepBackPermission permission);

}  // namespace tessera
