#pragma once
// The computer players' use of their units' abilities in the running game: the rules that hear of
// the attackers of a computer-controlled unit. The game's hooks install them (AttackerNoticePort)
// and take them back with the game's other hooks.

namespace tessera {

class AttackerNoticeRules;

AttackerNoticeRules& ComputerAbilityUseRules();

}  // namespace tessera
