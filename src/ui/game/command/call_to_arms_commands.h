#pragma once
// The command card's two buttons of a building's call to arms: the call, which sends its player's
// workers around it to take up arms, and the release, which turns them back into workers. Each
// stands where the ability's interface data puts it (the release at its second place), with its
// own icon, hot key and tooltip, and is usable while the building may give that order.

namespace tessera {

class AbilityAmic;
class CommandCard;
class Unit;

void ReportCallToArmsCommands(Unit& unit, AbilityAmic& ability, bool subgroup, CommandCard& card);

}  // namespace tessera
