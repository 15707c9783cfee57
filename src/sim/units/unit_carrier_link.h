#pragma once
// A unit carried by another unit (boarded into a transport, say): it carries unit flag 0x10 and a
// cargo ability ("Acrg") that names its carrier. The cargo ability belongs to the ability
// framework, which registers how one is made, removed and read (SetCargoAbilityLinks); until then
// a carried unit has only its flag and no carrier.

#include <cstdint>

#include "object/object_handle.h"

namespace tessera {

class Agent;
class Unit;

class CargoAbilityLinks {
  public:
    virtual ~CargoAbilityLinks() = default;
    // Makes a cargo ability, sets it up for the unit, adds it to the unit's abilities and stores
    // the carrier's handle in it (none when the carrier did not resolve).
    virtual void AddCargoAbility(Unit& /*unit*/, ObjectHandle /*carrier*/) {}
    // Removes the unit's cargo ability.
    virtual void RemoveCargoAbility(Unit& /*unit*/) {}
    // The carrier named by the unit's cargo ability; none without one.
    virtual ObjectHandle CarrierOf(const Unit& /*unit*/) { return kNoHandle; }
};

CargoAbilityLinks& GetCargoAbilityLinks();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
void SetCargoAbilityLinks(CargoAbilityLinks* links);

inline constexpr std::uint32_t kUnitFlagCarried = 0x10;

// Marks the unit as carried by the carrier (null: by none that lives).
void AttachUnitToCarrier(Unit& unit, Agent* carrier);
void DetachUnitFromCarrier(Unit& unit);
// The live agent that carries the unit, or null.
Agent* GetUnitCarrier(const Unit& unit);

}  // namespace tessera
