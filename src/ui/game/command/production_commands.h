#pragma once
// The command card's buttons of a structure's production: one button per unit type it trains and
// per upgrade it researches, each sending the type's or the upgrade's order and usable while the
// player may start it there, and the cancel button of a research under way; and the cancel that a
// click on an entry of the build queue sends.

#include <cstdint>

namespace tessera {

class AbilityARes;
class AbilityArev;
class AbilityATrn;
class AbilityAupg;
class CommandCard;
class Unit;

// Sends the cancel of the entry the build queue panel shows at the slot (0 the work in progress):
// a training or revival entry by its slot and type, a research by the research's cancel. False
// when the unit has no entry there.
bool SendQueueEntryCancel(const Unit& unit, std::int32_t slot);

void ReportTrainCommands(Unit& unit, AbilityATrn& queue, bool subgroup, CommandCard& card);
// The revival's buttons: one per fallen hero among the player's first twelve, showing its icon and
// level, usable while the hero may be revived there now.
void ReportRevivalCommands(Unit& unit, AbilityArev& revival, bool subgroup, CommandCard& card);
void ReportResearchCommands(Unit& unit, AbilityARes& research, bool subgroup, CommandCard& card);
// The upgrade's buttons: one per type the unit's type becomes, from the right of the research row,
// usable while the player may pay for it; the upgrade under way is cancelled from its own button.
void ReportUpgradeCommands(Unit& unit, AbilityAupg& upgrade, bool subgroup, CommandCard& card);

}  // namespace tessera
