/*
 * Sorts a unit's current order into one of the activity codes, and answers narrower questions
 * about its lumber work. UnitActivityOf tests in a fixed order, idle first, then building, then
 * harvesting, and what is left is another order. The harvest answers rest on HarvestAbilityOf,
 * which may give null.
 */
#include "ai/ai_unit_activity.h"

#include "base/type_code.h"
#include "sim/abilities/classes/economy/ability_ahrl_lumber_harvest.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr OrderId kOrderMove = 0xD0012;

// The smart order is left out because it can mean other things; UnitActivityOf accepts it only
// when the harvest has a site.
bool IsHarvestOrder(const OrderId id) {
    return id == AbilityAhrr::kOrderReturn || id == AbilityAhrr::kOrderReturnOnly ||
           id == AbilityAhrb::kOrderHarvest || id == AbilityAhrb::kOrderResumeHarvest ||
           id == AbilityAhrb::kOrderGatherGold || id == AbilityAhrb::kOrderGatherLumber;
}

// Build and train orders carry a type code as their id, outside the numbered orders.
bool IsCodeOrder(const OrderId id) {
    // The numbered orders fill 0x400 (1024) ids from kFirstOrderId; an id on either side is taken
    // as a type code.
    return id < kFirstOrderId || id >= kFirstOrderId + 0x400;
}

}  // namespace

AbilityAhrl* HarvestAbilityOf(const Unit& unit) {
    return dynamic_cast<AbilityAhrl*>(FindAbility(unit, AbilityAhrl::kTypeCode, true, false, true, false));
}

bool HasLumberToGoBackTo(const Unit& unit) {
    const AbilityAhrl* const harvest = HarvestAbilityOf(unit);
    // Asks for a load that is not zero, but not for a harvest site.
    return harvest != nullptr && harvest->CarriesLumber() && harvest->carried != 0;
}

bool IsOnALumberRound(const Unit& unit) {
    const AbilityAhrl* const harvest = HarvestAbilityOf(unit);
    // The reverse of the test above: the site must still resolve, and the amount carried does not
    // matter.
    return harvest != nullptr && (harvest->flags & AbilityAhrb::kFlagCarriesLumber) != 0 &&
           harvest->HarvestSite() != nullptr;
}

std::int32_t UnitActivityOf(const Unit& unit) {
    const Order* const order = ResolveOrder(unit.currentOrder);
    if (order == nullptr) return unit_activity::kIdle;
    const OrderId id = order->orderId;
    if (id == order_ids::kStop || id == order_ids::kUnitOwnOrderA || id == order_ids::kUnitOwnOrderB)
        return unit_activity::kIdle;
    // A code order alone is not enough: without a build ability the unit falls through to the
    // tests below.
    if (IsCodeOrder(id) && !unit.buildAbility.IsEmpty()) return unit_activity::kBuilding;
    const AbilityAhrl* const harvest = HarvestAbilityOf(unit);
    const bool working =
        harvest != nullptr &&
        (IsHarvestOrder(id) || (id == AbilityAhrb::kOrderSmart && harvest->HarvestSite() != nullptr));
    if (!working) return unit_activity::kOtherOrder;
    // Either sign is enough, so a worker bringing lumber home counts as gathering lumber even when
    // its site is not marked as a tree. Gold is what remains.
    const bool lumber = (harvest->flags & AbilityAhrb::kFlagSiteIsTree) != 0 || harvest->CarriesLumber();
    return lumber ? unit_activity::kGatheringLumber : unit_activity::kGatheringGold;
}

bool IsOnTheMove(const Unit& unit) {
    const Order* const order = ResolveOrder(unit.currentOrder);
    return order != nullptr && order->orderId == kOrderMove;
}

bool IsIdleOrGathering(const std::int32_t activity) {
    // The three codes are 0, 5 and 6, not one range, so each is compared by itself.
    return activity == unit_activity::kIdle || activity == unit_activity::kGatheringGold ||
           activity == unit_activity::kGatheringLumber;
}

}  // namespace tessera
