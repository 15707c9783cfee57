#pragma once
// The command card's buttons of a hero's skills: while the hero may still learn, the button that
// opens the learn menu; in that menu one button per skill that may yet be learned (its order id
// is the skill's ability id, which the hero ability takes as the learn order) and the button that
// closes the menu again.

#include "sim/units/orders/order_id.h"

namespace tessera {

class AbilityAHer;
class CommandCard;
class Unit;

void ReportLearnSkillCommands(Unit& unit, AbilityAHer& hero, bool subgroup, CommandCard& card);
// Whether the card shows the learn menu now (the units then report nothing else).
bool LearnMenuOpen(const CommandCard& card);

}  // namespace tessera
