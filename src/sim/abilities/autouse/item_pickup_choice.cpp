/*
 * Decides what a computer player's unit does about an item near it and carries the decision out.
 * ConsiderItemPickup gathers the facts from the running game, DecideItemPickup turns them into a
 * step without touching the game, and the first function then exchanges items or gives orders. An
 * item's worth is its gold cost in the item table.
 */
#include "sim/abilities/autouse/item_pickup_choice.h"

#include "base/type_code.h"
#include "object/handle_table.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_table.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/widgets/item_type_table.h"
#include "sim/units/widgets/widget.h"

// The header repeats the slot count with the inventory class only declared; the slot loops and the
// value array rely on both being equal.
static_assert(tessera::kPickupSlots == tessera::AbilityAInv::kSlots,
              "the decision has a value for each slot");

namespace tessera {

ItemPickupDecision DecideItemPickup(const ItemPickupCase& c) {
    if (!c.itemAlive || !c.isItem || !c.pickupAllowed || c.alreadyOrderedToItem) return {};
    if (!c.inventoryFull) return {ItemPickupStep::kPickUp, -1};
    // Strictly smaller wins, so of equally cheap slots the first in inventory order goes.
    std::int32_t cheapest = kPickupValueBound;
    std::int32_t slot = -1;
    for (std::int32_t i = 0; i < kPickupSlots; ++i) {
        if (c.slotValues[static_cast<std::size_t>(i)] < cheapest) {
            cheapest = c.slotValues[static_cast<std::size_t>(i)];
            slot = i;
        }
    }
    // The slot stays -1 when no value is below the bound. An equal price is no gain: with the
    // cheapest at 200, an item of 200 is left lying and one of 201 is exchanged for it.
    if (slot < 0 || cheapest >= c.itemValue) return {};
    return {ItemPickupStep::kExchange, slot};
}

namespace {

// What the item's type costs in gold; an unknown type costs the bound, so it is never the
// cheapest and never worth exchanging for.
std::int32_t ItemValue(const ItemTypeTable& types, const Item* const item) {
    ItemRow row;
    if (item == nullptr || !types.GetItemRow(row, CodeChars(static_cast<TypeCode>(item->typeRecord)).text))
        return kPickupValueBound;
    return types.GetItemInt(row, ItemColumn::kGoldCost);
}

bool IsOrderedTo(const Unit& owner, const Agent& item) {
    // The cast gives null both for no current order and for an order of another kind, and both
    // mean not ordered to the item.
    const auto* const order = dynamic_cast<const TargetOrder*>(ResolveOrder(owner.currentOrder));
    return order != nullptr && ResolveHandle(order->target.Handle()) == &item;
}

}  // namespace

ItemPickupDecision ConsiderItemPickup(AbilityAInv& inventory, Agent* const item, const bool pickupAllowed) {
    Unit* const owner = inventory.OwnerUnitOfAbility();
    if (owner == nullptr) return {};
    auto* const thing = dynamic_cast<Item*>(item);
    ItemPickupCase facts;
    facts.itemAlive = item != nullptr;
    facts.isItem = thing != nullptr;
    facts.pickupAllowed = pickupAllowed;
    // Without this, a unit already on its way would get the same orders again whenever the item is
    // considered.
    facts.alreadyOrderedToItem = item != nullptr && IsOrderedTo(*owner, *item);
    facts.inventoryFull = inventory.IsInventoryFull();
    if (thing != nullptr) {
        const ItemTypeTable types(GetItemDataTable());
        facts.itemValue = ItemValue(types, thing);
        for (std::int32_t slot = 0; slot < kPickupSlots; ++slot)
            facts.slotValues[static_cast<std::size_t>(slot)] =
                ItemValue(types, inventory.InvItemInSlot(slot));
    }
    // Any step but kNothing needs isItem, so thing is not null where it is used below.
    const ItemPickupDecision decision = DecideItemPickup(facts);
    if (decision.step == ItemPickupStep::kExchange) {
        // The exchange itself asks the owner's own inventory, by its exact class.
        if (auto* const own = dynamic_cast<AbilityAInv*>(
                FindAbility(*owner, AbilityAInv::kTypeCode, false, false, true, false)))
            own->InvExchangeItem(decision.slot, *thing);
        // The decision is returned as made, even if the exchange did not take place.
        return decision;
    }
    if (decision.step != ItemPickupStep::kPickUp) return decision;
    OrderTargetArgs args;
    args.target = thing;
    if (Order* const order = CreateTargetOrder(kComputerPickUpOrder, owner->OwnerPlayerIndex(), args))
        QueueUnitOrder(*owner, order, true, true);
    if (Order* const order = CreateOrder(order_ids::kUnitOwnOrderA, owner->OwnerPlayerIndex()))
        ExecuteOrderInstantly(*owner, order);
    return decision;
}

}  // namespace tessera
