/*
 * Turns a sacrifice order, a smart order or a move aimed at a building into one targeted cast,
 * which ends with the building's pit taking the owner in. The order check always asks the base
 * about the sacrifice, DeliverOrder starts the cast, and SpellEffect hands the owner over. No pit
 * is stored between these steps, so the target check and the effect each look it up from the
 * target.
 */
#include "sim/abilities/classes/abilities/ability_alam_sacrifice_worker.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/classes/construction/ability_asac_sacrifice_pit.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"

namespace tessera {
namespace {

const TypeCode kFrozenBuffCode = CodeFromString("Bfrz");

bool IsSacrificeOrder(const std::uint32_t orderId) {
    return orderId == AbilityAlam::kMoveOrder || orderId == AbilityAlam::kSmartOrder ||
           orderId == AbilityAlam::kSacrificeOrder;
}

AbilityAsac* PitOf(const Unit& building) {
    return dynamic_cast<AbilityAsac*>(FindAbility(building, AbilityAsac::kTypeCode));
}

}  // namespace

std::int32_t AbilityAlam::GetOrderRank(std::uint32_t orderId) const {
    if (orderId == kMoveOrder) return 2;
    if (orderId == kSmartOrder) return 11;
    return 0;
}

std::int32_t AbilityAlam::CheckTargetOrderForm(const std::uint32_t orderId, Agent* const target) {
    if (!IsSacrificeOrder(orderId)) return kStatusRefused;
    // Only the explicit order gets this specific answer for a missing target; a move or smart
    // order goes on with null to the base check.
    if (orderId == kSacrificeOrder && target == nullptr) return kStatusNotASacrificeTarget;
    // Asking about kSacrificeOrder whatever was ordered puts all three orders through the same
    // test. If the base answers 117, the sacrifice order returns 117 while a move returns
    // kStatusRefused.
    const std::int32_t status = AbilityAAsm::CheckTargetOrderForm(kSacrificeOrder, target);
    if (status == 0 || orderId == kSacrificeOrder) return status;
    return kStatusRefused;
}

std::int32_t AbilityAlam::CheckUnitTarget(Agent& target) {
    const Unit* const building = AsUnit(&target);
    const AbilityAsac* const pit = building != nullptr ? PitOf(*building) : nullptr;
    if (pit == nullptr) return kStatusNotASacrificeTarget;
    // Tested before the pit's own answer, so a frozen building reports 156 whatever AcceptanceTest
    // would say.
    if (FindAbility(*building, kFrozenBuffCode) != nullptr) return kStatusFrozenTarget;
    return pit->AcceptanceTest(OwnerUnitOfAbility());
}

void AbilityAlam::DeliverOrder(const OrderId orderId, Order& order) {
    // The id alone is not enough: the cast needs a target and a point, which are read from a
    // TargetOrder. An order of another form goes to the base unchanged.
    const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
    if (!IsSacrificeOrder(orderId) || aimed == nullptr) {
        AbilityAAsm::DeliverOrder(orderId, order);
        return;
    }
    AbilityStartTargetedCast(ResolveHandle(aimed->target.Handle()), aimed->x.Value(), aimed->y.Value());
}

void AbilityAlam::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const building = AsUnit(CastTarget());
    AbilityAsac* const pit = building != nullptr ? PitOf(*building) : nullptr;
    if (owner != nullptr && pit != nullptr) pit->TakeUnit(*owner);
}

TESSERA_BIND_CLASS(AbilityAlam, "Alam")

}  // namespace tessera
