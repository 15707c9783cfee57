#pragma once
// The attack-ground button: a unit whose attack has an artillery weapon may be sent to bombard a
// point of the ground; other units show no such button.

namespace tessera {

class AttackAbility;
class CommandCard;
class Unit;

void ReportAttackGroundCommand(Unit& unit, const AttackAbility& attack, bool subgroup, CommandCard& card);

}  // namespace tessera
