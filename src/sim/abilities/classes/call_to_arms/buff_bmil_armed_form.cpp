/*
 * Binds a worker's armed form to the life of a buff: ArmedFormStart links buff and ability and
 * changes the worker, and RemoveBuff reverses the change and gives the next order.
 */
#include "sim/abilities/classes/call_to_arms/buff_bmil_armed_form.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/call_to_arms/ability_amil_armed_worker.h"
#include "sim/units/combat/unit_ability_notice.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

void BuffBmil::ArmedFormStart(Unit& unit, const Real duration, AbilityAmil& source) {
    BuffAttachTo(unit, duration);
    sourceAbility.Set(GetAgentLink(&source), 0);
    NotifyUnitAbilities(unit, nullptr);
    AbilityRemoveDisable(true, 1);
    source.ToArmedForm();
}

void BuffBmil::RemoveBuff() {
    // Taken before the base call, which may part the buff from its unit.
    Unit* const owner = OwnerUnitOfAbility();
    BuffBBAR::RemoveBuff();
    auto* const source = dynamic_cast<AbilityAmil*>(ResolveHandle(sourceAbility.Handle()));
    sourceAbility.Clear();
    if (owner == nullptr) return;
    NotifyUnitAbilities(*owner, nullptr);
    // The worker turns back before it gets an order, so the order meets the abilities of its
    // worker form.
    if (source != nullptr) source->ToWorkerForm();
    if (owner->IsDead()) return;
    if (AbilityAmil::IsGoingToBuilding(*owner)) {
        AbilityAmil::ResumeGathering(*owner);
    } else {
        IssueStopOrder(*owner, true);
    }
}

TESSERA_BIND_CLASS(BuffBmil, "Bmil")

}  // namespace tessera
