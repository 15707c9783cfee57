/*
 * Passes an attack notice through the owner checks, the friend relation and the spell's own target
 * test, then queues the cast with the computer players instead of ordering it directly.
 */
#include "sim/abilities/autouse/player_attacker_cast_rule.h"

#include "game/computer_players.h"
#include "sim/abilities/autouse/computer_unit_facts.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_id.h"

namespace tessera {
namespace {

// Owner indexes from here on are the neutral players.
constexpr std::int32_t kFirstNeutralOwner = 12;

}  // namespace

void PlayerAttackerCastHeardAttacker(AbilityAAsp& spell, Unit& owner, Unit* const attacker, Unit& victim) {
    // The null test must stay ahead of the owner index read; index 11 passes, 12 is turned away.
    if (!IsComputerControlled(owner) || attacker == nullptr || attacker->ownerIndex >= kFirstNeutralOwner)
        return;
    if (!UnitOwnerHasRelationC(owner, victim.ownerIndex)) return;
    const std::uint32_t cast = spell.GetCastOrderId();
    if (spell.CanDoTargetOrder(cast, owner.ownerIndex, attacker) != order_status::kAccepted) return;
    GetComputerPlayers().QueueAbilityOrder(owner, cast, *attacker);
}

}  // namespace tessera
