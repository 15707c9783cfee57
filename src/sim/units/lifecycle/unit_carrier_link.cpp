/*
 * Marks units as carried and records their carrier through the ability port. The flag goes on
 * before the cargo ability is added and comes off after it is removed, so it is set during both
 * port calls.
 */
#include "sim/units/lifecycle/unit_carrier_link.h"

#include "object/handle_table.h"
#include "object/typed_ref.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AttachUnitToCarrier(Unit& unit, Agent* const carrier) {
    unit.unitFlags |= kUnitFlagCarried;
    // A null or dead carrier becomes kNoHandle, yet the unit is still flagged as carried.
    const ObjectHandle handle =
        carrier != nullptr && IsHeldAgentAlive(carrier) ? carrier->Handle() : kNoHandle;
    UnitAbilityPort::Get().AddCargoAbility(unit, handle);
}

void DetachUnitFromCarrier(Unit& unit) {
    UnitAbilityPort::Get().RemoveCargoAbility(unit);
    unit.unitFlags &= ~kUnitFlagCarried;
}

Agent* GetUnitCarrier(const Unit& unit) {
    Agent* const carrier = ResolveHandle(UnitAbilityPort::Get().CargoCarrier(unit));
    // The carrier may have died since attaching, so its life is checked again at each query.
    return carrier != nullptr && IsHeldAgentAlive(carrier) ? carrier : nullptr;
}

}  // namespace tessera
