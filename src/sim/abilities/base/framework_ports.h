#pragma once
// The ability framework's implementations of the ports the units code holds: the set-up of a new
// unit's abilities (their data rows, the catalogue of classes an ability id may be made as) and
// the call for help of a hit unit, and the ability services of a running game
// (ability_services_game.h). The game installs them while it runs.

namespace tessera {

class Unit;

void InstallAbilityFramework();
void RemoveAbilityFramework();
// The effect classes' notice of a revived unit (the fade-out effects let go of it); set after
// the install, cleared by the removal.
void SetRevivedUnitNotice(void (*notice)(Unit& unit));

}  // namespace tessera
