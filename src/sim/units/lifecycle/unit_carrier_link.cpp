#include "sim/units/lifecycle/unit_carrier_link.h"

#include "object/handle_table.h"
#include "object/typed_ref.h"
#include "sim/units/abilities/unit_ability_port.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AttachUnitToCarrier(Unit& unit, Agent* const carrier) {
    unit.unitFlags |= kUnitFlagCarried;
    const ObjectHandle handle =
        carrier != nullptr && IsHeldAgentAlive(carrier) ? carrier->Handle() : kNoHandle;
    if (const auto add = UnitAbilityPort::Get().addCargoAbility) add(unit, handle);
}

void DetachUnitFromCarrier(Unit& unit) {
    if (const auto remove = UnitAbilityPort::Get().removeCargoAbility) remove(unit);
    unit.unitFlags &= ~kUnitFlagCarried;
}

Agent* GetUnitCarrier(const Unit& unit) {
    const auto carrierOf = UnitAbilityPort::Get().cargoCarrier;
    if (carrierOf == nullptr) return nullptr;
    Agent* const carrier = ResolveHandle(carrierOf(unit));
    return carrier != nullptr && IsHeldAgentAlive(carrier) ? carrier : nullptr;
}

}  // namespace tessera
