/*
 * Ties a riding unit to its carrier through an ability that holds the carrier's handle, and
 * answers questions about that tie from either side. Units without the mark and agents that are no
 * hold get neutral answers, kNoHandle and 0.
 */
#include "sim/abilities/classes/cargo/ability_acrg_riding_mark.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AddCarriedMark(Unit& unit, const ObjectHandle carrier) {
    Agent* const made = CreateAgent(AbilityAcrg::kTypeCode);
    auto* const mark = dynamic_cast<AbilityAcrg*>(made);
    // The cast also fails for an agent of another class, which must be removed again because it
    // joins no unit.
    if (mark == nullptr) {
        if (made != nullptr) RemoveAgent(made);
        return;
    }
    mark->AttachAbilityToOwner(unit);
    Agent* const resolved = ResolveHandle(carrier);
    // The carrier is set before the mark joins the unit's list; a handle that no longer resolves
    // becomes a null link.
    mark->carrier.Set(resolved != nullptr ? GetAgentLink(resolved) : nullptr, 0);
    AddAbility(unit, *mark);
}

void RemoveCarriedMark(Unit& unit) {
    RemoveAbility(unit, FindAbility(unit, AbilityAcrg::kTypeCode));
}

ObjectHandle CarrierOfMark(const Unit& unit) {
    const auto* const mark = dynamic_cast<const AbilityAcrg*>(FindAbility(unit, AbilityAcrg::kTypeCode));
    return mark != nullptr ? mark->carrier.Handle() : kNoHandle;
}

std::uint32_t HoldPassengerShareMask(Agent& hold) {
    const auto* const cargo = dynamic_cast<const AbilityAcar*>(&hold);
    return cargo != nullptr ? cargo->PassengerShareMask() : 0u;
}

TESSERA_BIND_CLASS(AbilityAcrg, "Acrg")

}  // namespace tessera
