/*
 * Gives a computer player's shop its purchase orders, one for each wanted type that the selling
 * ability accepts at that moment. The draughts need both an item seller and an inventory on the
 * shop, while the transport needs a unit seller and a known owner, so either half can work without
 * the other. Nothing is remembered between calls: the pack and the owner's unit count are read
 * afresh.
 */
#include "sim/abilities/autouse/shop_purchases.h"

#include "game/player.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/abilities/classes/shops/ability_asei_sell_items.h"
#include "sim/abilities/classes/shops/ability_asel_sell_units.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

template <typename Shop>
Shop* ExactAbility(const Unit& unit) {
    // Gives null both when nothing is found and when the ability found is not of the class asked
    // for.
    return dynamic_cast<Shop*>(FindAbility(unit, Shop::kTypeCode, false, false, true, false));
}

bool HoldsItemOfType(const AbilityAInv& pack, const TypeCode type) {
    for (std::int32_t slot = 0; slot < AbilityAInv::kSlots; ++slot) {
        const Item* const item = pack.InvItemInSlot(slot);
        if (item != nullptr && static_cast<TypeCode>(item->typeRecord) == type) return true;
    }
    return false;
}

// A purchase is the order named by the bought type's code, given by the shop's own player.
void Buy(Unit& shop, const TypeCode type) {
    // No order is issued when none could be created.
    if (Order* const purchase = CreateOrder(static_cast<OrderId>(type), shop.ownerIndex))
        IssueUnitOrderNow(shop, purchase);
}

}  // namespace

void AIShopPurchases(Unit& shop) {
    const std::int32_t player = shop.ownerIndex;
    auto* const items = ExactAbility<AbilityAsei>(shop);
    const auto* const pack = ExactAbility<AbilityAInv>(shop);
    if (items != nullptr && pack != nullptr) {
        for (const TypeCode draught : {kBoughtHealingDraught, kBoughtManaDraught}) {
            // The second draught is checked after the first has been ordered, so its answer
            // reflects whatever that order already changed.
            if (!HoldsItemOfType(*pack, draught) &&
                items->CheckPurchase(draught, player) == order_status::kAccepted)
                Buy(shop, draught);
        }
    }
    auto* const units = ExactAbility<AbilityAsel>(shop);
    const Player* const owner = GetOwnerPlayer(shop);
    if (units == nullptr || owner == nullptr) return;
    // One call orders at most one transport: with two counted it may order a third, with three it
    // orders none.
    if (owner->TypeCount1().Get(kHiredFlyingTransport) < kMostHiredTransports &&
        units->CheckPurchase(kHiredFlyingTransport, player) == order_status::kAccepted)
        Buy(shop, kHiredFlyingTransport);
}

}  // namespace tessera
