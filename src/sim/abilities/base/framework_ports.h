#pragma once
// The ability framework's implementations of the ports the units code holds: the set-up of a new
// unit's abilities (their data rows, the catalogue of classes an ability id may be made as) and
// the call for help of a hit unit, and the ability services of a running game
// (ability_services_game.h). The game's hooks install them while it runs (layer_hooks.cpp).

#include <cstdint>

#include "base/port.h"
#include "object/object_handle.h"

namespace tessera {

class Agent;
class Unit;
class UnitAbilityHooks;
class UnitAbilitySetup;

UnitAbilitySetup& FrameworkUnitAbilitySetup();
const UnitAbilityHooks& FrameworkUnitAbilityHooks();
// The carrying abilities' answers, which the framework hands the units code (see
// UnitAbilityHooks): a carried unit's mark made and removed, the carrier it names, and the players
// a hold's passengers are shared with. The defaults leave carried units without a mark. A
// revived unit's fade-outs are the effect classes' (DissolveEffectPort, unit_death.h).
class CarriedUnits {
  public:
    virtual ~CarriedUnits() = default;
    virtual void AddMark(Unit& /*unit*/, ObjectHandle /*carrier*/) {}
    virtual void RemoveMark(Unit& /*unit*/) {}
    virtual ObjectHandle CarrierOf(const Unit& /*unit*/) { return kNoHandle; }
    virtual std::uint32_t PassengerShareMask(Agent& /*hold*/) { return 0; }
};
using CarriedUnitPort = Port<CarriedUnits>;

}  // namespace tessera
