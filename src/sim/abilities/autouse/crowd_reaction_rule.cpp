#include "sim/abilities/autouse/crowd_reaction_rule.h"

#include "sim/abilities/autouse/unit_census.h"
#include "sim/abilities/classes/debuffs/ability_aufn_area_hit_spells.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr Real kCrowdRadius = 500;
constexpr std::int32_t kGroundEnemiesWanted = 3;
// Owner indexes from here on are the neutral players: their attacks draw no crowd reaction.
constexpr std::int32_t kFirstNeutralOwner = 12;

// The cast at the head of the owner's queue, and the owner back to what it did after it.
void UseNow(AbilityAHtc& stomp, Unit& owner) {
    if (stomp.AbilityCanCastNow() != 0 || !stomp.AbilityHasPool(true)) return;
    QueueUnitOrder(owner, CreateOrder(stomp.GetCastOrderId(), owner.ownerIndex), true, true);
    IssueUnitOrderNow(owner, CreateOrder(order_ids::kUnitOwnOrderA, owner.ownerIndex));
}

}  // namespace

void CrowdReactionHeardAttacker(AbilityAHtc& stomp, Unit& owner, Unit* const attacker, Unit& victim) {
    if (attacker == nullptr || (stomp.Flags() & kAbilityFlagActive) == 0) return;
    if (stomp.abilityTimer.GetRemaining() != kRealZero) return;
    if (!IsUnitEnemyOf(owner, *attacker) || attacker->ownerIndex >= kFirstNeutralOwner) return;
    stomp.StartAbilityTimer();
    const Vector3 at = victim.position.GetPosition();
    const UnitCensus census = CountUnitsAround(owner, at.x, at.y, kCrowdRadius, true);
    if (census.groundEnemies >= kGroundEnemiesWanted && census.friends <= census.enemies)
        UseNow(stomp, owner);
}

}  // namespace tessera
