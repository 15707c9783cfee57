// Units that merge in pairs: the script asks for so many pairs of two types, and the free units of
// each type whose merge wants the other are ordered onto each other.

#include "ai/ai_player.h"
#include "ai/ai_unit_activity.h"
#include "ai/ai_unit_facts.h"
#include "ai/ai_unit_list.h"
#include "sim/abilities/classes/merge/ability_acou_merge.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

// A unit ordered away by its own abilities counts as free to merge.
constexpr std::int32_t kActivityOrderedAway = 7;

AbilityAcou* MergeAbilityOf(const Unit& unit) {
    return dynamic_cast<AbilityAcou*>(FindAbility(unit, AbilityAcou::kTypeCode, true, false, true, false));
}

// The merge accepts the partner as its target now and is not disabled.
bool MayMergeWith(AbilityAcou& merge, Unit& partner, const std::uint32_t orderId) {
    return merge.AbilityIsUsable() && merge.CheckTargetOrderForm(orderId, &partner) == 0;
}

}  // namespace

std::int32_t AIPlayer::CountCoupling(const TypeCode type) const {
    std::int32_t count = 0;
    ForEachUnit(*this, [&](Unit& unit) {
        const Order* const order = ResolveOrder(unit.currentOrder);
        if (UnitTypeOf(unit) == type && MergeAbilityOf(unit) != nullptr && order != nullptr &&
            order->orderId == AbilityAcou::kComeOrder)
            ++count;
        return true;
    });
    return count;
}

Unit* AIPlayer::FindCoupleCandidate(const TypeCode type, const TypeCode partnerType,
                                    std::uint32_t& orderId) const {
    Unit* found = nullptr;
    ForEachUnit(*this, [&](Unit& unit) {
        if (UnitTypeOf(unit) != type) return true;
        const std::int32_t activity = UnitActivityOf(unit);
        if (activity != unit_activity::kIdle && activity != kActivityOrderedAway) return true;
        const AbilityAcou* const merge = MergeAbilityOf(unit);
        if (merge == nullptr || merge->PartnerType() != partnerType) return true;
        // Not already on its way to a merge.
        const Order* const order = ResolveOrder(unit.currentOrder);
        if (order != nullptr &&
            (order->orderId == merge->MergeOrderId() || order->orderId == AbilityAcou::kComeOrder))
            return true;
        orderId = merge->MergeOrderId();
        found = &unit;
        return false;
    });
    return found;
}

bool AIPlayer::CoupleUnits(const std::int32_t count, const TypeCode typeA, const TypeCode typeB) {
    for (std::int32_t pair = 0; pair < count; ++pair) {
        std::uint32_t orderA = 0;
        std::uint32_t orderB = 0;
        Unit* const a = FindCoupleCandidate(typeA, typeB, orderA);
        Unit* const b = a != nullptr ? FindCoupleCandidate(typeB, typeA, orderB) : nullptr;
        if (a == nullptr || b == nullptr) return false;
        AbilityAcou* const mergeA = MergeAbilityOf(*a);
        AbilityAcou* const mergeB = MergeAbilityOf(*b);
        if (!MayMergeWith(*mergeA, *b, orderA) || !MayMergeWith(*mergeB, *a, orderB)) return false;
        // One order makes the pair: the merge calls its partner to come itself, and a second
        // merge ordered the other way would end the first and stop both. The unit of the first
        // type is the one that comes, so the pairs on their way count for it.
        OrderTargetArgs towardsA;
        towardsA.target = a;
        if (Order* const merge = CreateTargetOrder(orderB, playerIndex, towardsA))
            QueueUnitOrder(*b, merge, true, true);
    }
    return true;
}

}  // namespace tessera
