#pragma once
// The computer players' use of their units' abilities, installed in the running game: the rules
// that hear of the attackers of a computer-controlled unit (AttackerNoticePort). Installed with
// the game's other hooks and taken back with them.

namespace tessera {

void InstallComputerAbilityUse();
void RemoveComputerAbilityUse();

}  // namespace tessera
