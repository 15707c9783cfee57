/*
 * Sets the invulnerable flag on the owner when added and clears it with the last "Avul" on the
 * unit. The flag is one shared bit, so the holders are counted at each removal.
 */
#include "sim/abilities/classes/passives/ability_avul_invulnerable.h"

#include "object/classes/class_binding.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

int AbilityAvul::CountHolders(const Unit& unit, const Agent* const except) {
    int holders = 0;
    ForEachAbility(unit, [&](UnitOwnedAgent& agent, AbilityOperations&) {
        if (&agent != except && agent.GetTypeCode() == kTypeCode) ++holders;
        return true;
    });
    return holders;
}

void AbilityAvul::OnAdded() {
    AbilityABon::OnAdded();
    Unit* const owner = OwnerUnitOfAbility();
    // With the flag already set there is nothing to change, and no second announcement goes out.
    if (owner == nullptr || (owner->Flags() & kAgentFlagInvulnerable) != 0) return;
    owner->SetFlags(owner->Flags() | kAgentFlagInvulnerable);
    NotifyWidgetGone(*owner);
}

void AbilityAvul::OnRemoval() {
    // The owner is fetched before the detach, as it is still needed afterwards.
    Unit* const owner = OwnerUnitOfAbility();
    AbonDetach();
    // This ability is left out of the count, whether or not the list still has it. With two
    // holders the first removal counts 1 and keeps the flag, the second counts 0 and clears it.
    if (owner == nullptr || CountHolders(*owner, this) > 0) return;
    owner->SetFlags(owner->Flags() & ~kAgentFlagInvulnerable);
}

TESSERA_BIND_CLASS(AbilityAvul, "Avul")

}  // namespace tessera
