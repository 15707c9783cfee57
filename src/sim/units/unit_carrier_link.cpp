/*
 * Ties a unit to its carrier by setting a unit flag and handing the carrier's handle to the
 * registered CargoAbilityLinks, and finds the carrier again through that same service.
 */
#include "sim/units/unit_carrier_link.h"

#include "object/classes/service_slot.h"
#include "object/handle_table.h"
#include "object/typed_ref.h"
#include "sim/units/unit.h"

namespace tessera {

CargoAbilityLinks& GetCargoAbilityLinks() {
    return ServiceSlot<CargoAbilityLinks>::Get();
}

void SetCargoAbilityLinks(CargoAbilityLinks* links) {
    ServiceSlot<CargoAbilityLinks>::Set(links);
}

void AttachUnitToCarrier(Unit& unit, Agent* const carrier) {
    unit.unitFlags |= kUnitFlagCarried;
    // A null or dead carrier becomes kNoHandle, yet the flag is set and the cargo ability added
    // all the same.
    const ObjectHandle handle =
        carrier != nullptr && IsHeldAgentAlive(carrier) ? carrier->Handle() : kNoHandle;
    GetCargoAbilityLinks().AddCargoAbility(unit, handle);
}

void DetachUnitFromCarrier(Unit& unit) {
    GetCargoAbilityLinks().RemoveCargoAbility(unit);
    unit.unitFlags &= ~kUnitFlagCarried;
}

Agent* GetUnitCarrier(const Unit& unit) {
    Agent* const carrier = ResolveHandle(GetCargoAbilityLinks().CarrierOf(unit));
    return carrier != nullptr && IsHeldAgentAlive(carrier) ? carrier : nullptr;
}

}  // namespace tessera
