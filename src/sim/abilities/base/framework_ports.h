#pragma once
// The ability framework's implementations of the ports the units code holds: the set-up of a new
// unit's abilities (their data rows, the catalogue of classes an ability id may be made as) and
// the call for help of a hit unit, and the ability services of a running game
// (ability_services_game.h). The game installs them while it runs.

#include <cstdint>

#include "object/object_handle.h"

namespace tessera {

class Agent;
class Unit;

void InstallAbilityFramework();
void RemoveAbilityFramework();
// The effect classes' notice of a revived unit (the fade-out effects let go of it); set after
// the install, cleared by the removal.
void SetRevivedUnitNotice(void (*notice)(Unit& unit));

// The carrying abilities' answers to the units code (see UnitAbilityHooks): a carried unit's mark
// made and removed, the carrier it names, and the players a hold's passengers are shared with.
// Set after the install; all null (the default) leaves carried units without a mark.
struct CarriedUnitHooks {
    void (*addMark)(Unit& unit, ObjectHandle carrier) = nullptr;
    void (*removeMark)(Unit& unit) = nullptr;
    ObjectHandle (*carrierOf)(const Unit& unit) = nullptr;
    std::uint32_t (*passengerShareMask)(Agent& hold) = nullptr;
};
void SetCarriedUnitHooks(const CarriedUnitHooks& hooks);

}  // namespace tessera
