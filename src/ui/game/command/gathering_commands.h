#pragma once
// The command card's buttons of a worker's gathering ability: gather, aimed at a mine or a tree,
// and, while the worker carries a load, the return of the load to the nearest depot in its place.
// Both stand where the gathering's interface data puts them, with its icons and tooltips.

namespace tessera {

class AbilityAhrb;
class CommandCard;

void ReportGatheringCommands(AbilityAhrb& ability, bool subgroup, CommandCard& card);

}  // namespace tessera
