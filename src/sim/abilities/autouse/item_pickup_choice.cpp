#include "sim/abilities/autouse/item_pickup_choice.h"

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
    if (slot < 0 || cheapest >= c.itemValue) return {};
    return {ItemPickupStep::kExchange, slot};
}

}  // namespace tessera
