#pragma once
// The command card's buttons of a structure's production: one button per unit type it trains and
// per upgrade it researches, each sending the type's or the upgrade's order and usable while the
// player may start it there, and the cancel button of a research under way.

namespace tessera {

class AbilityARes;
class AbilityATrn;
class CommandCard;
class Unit;

void ReportTrainCommands(Unit& unit, AbilityATrn& queue, bool subgroup, CommandCard& card);
void ReportResearchCommands(Unit& unit, AbilityARes& research, bool subgroup, CommandCard& card);

}  // namespace tessera
