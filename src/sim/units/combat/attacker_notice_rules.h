#pragma once
// What a computer player's unit's abilities do when the unit hears of an attacker, beyond their
// classes' own NoticeAttacker: the rules by which computer players use their units' abilities
// live above the ability classes, so they reach the hit through this port (base/port.h). The
// defaults do nothing.

#include "base/port.h"

namespace tessera {

class Agent;
class Unit;
class UnitOwnedAgent;

class AttackerNoticeRules {
  public:
    virtual ~AttackerNoticeRules() = default;
    // Asked once per notice, before the unit's abilities: false spares the walk the calls below
    // (most units that are hit are no computer player's).
    virtual bool HearsFor(const Unit& /*unit*/) { return true; }
    // The ability of the victim, or of the unit that heard the victim's call for help, heard of
    // the attacker (null when the hit names none).
    virtual void AbilityHeardAttacker(UnitOwnedAgent& /*ability*/, Agent* /*attacker*/, Unit& /*victim*/) {}
};

using AttackerNoticePort = Port<AttackerNoticeRules>;

}  // namespace tessera
