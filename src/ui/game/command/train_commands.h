#pragma once
// The command card's buttons of a structure's training queue: one button per unit type it
// trains, each sending the type's order, usable while the player may queue it there.

namespace tessera {

class AbilityATrn;
class CommandCard;
class Unit;

void ReportTrainCommands(Unit& unit, AbilityATrn& queue, bool subgroup, CommandCard& card);

}  // namespace tessera
