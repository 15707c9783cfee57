// The defaults of the inventory ability's access, until the ability framework registers its own:
// no slots, no items, and a value of 0.

#include "object/classes/service_slot.h"
#include "sim/units/inventory_access.h"

namespace tessera {

InventoryAccess& GetInventoryAccess() {
    return ServiceSlot<InventoryAccess>::Get();
}

void SetInventoryAccess(InventoryAccess* access) {
    ServiceSlot<InventoryAccess>::Set(access);
}

std::int32_t InventoryAccess::SlotCount(const Agent& /*inventory*/) {
    return 0;
}

Agent* InventoryAccess::ItemInSlot(const Agent& /*inventory*/, std::int32_t /*slot*/) {
    return nullptr;
}

std::int32_t InventoryAccess::PutItem(Agent& /*inventory*/, Agent& /*item*/, std::int32_t /*slot*/,
                                      std::int32_t /*flag*/) {
    return 0;
}

bool InventoryAccess::TakeItem(Agent& /*inventory*/, Agent& /*item*/) {
    return false;
}

std::int32_t InventoryAccess::InventoryValue(const Agent& /*inventory*/) {
    return 0;
}

}  // namespace tessera
