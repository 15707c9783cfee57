#pragma once
// The ability framework's implementations of the ports the units code holds: the set-up of a new
// unit's abilities (their data rows, the catalogue of classes an ability id may be made as) and
// the call for help of a hit unit, and the ability services of a running game
// (ability_services_game.h). The game installs them while it runs.

namespace tessera {

void InstallAbilityFramework();
void RemoveAbilityFramework();

}  // namespace tessera
