#pragma once
// What a unit's inventory functions ask of its inventory ability ("AInv"): the slots and the
// items in them live in the ability, which the ability framework owns and installs its access
// for through a port. The defaults keep nothing: until one is installed an inventory
// has no slots, takes no item and is worth 0.

#include <cstdint>

#include "base/port.h"

namespace tessera {

class Agent;

class InventoryAccess {
  public:
    virtual ~InventoryAccess() = default;
    virtual std::int32_t SlotCount(const Agent& /*inventory*/) { return 0; }
    // The item in the slot; null for an empty slot or one out of range.
    virtual Agent* ItemInSlot(const Agent& /*inventory*/, std::int32_t /*slot*/) { return nullptr; }
    // The inventory's put operation: nonzero when the slot took the item.
    virtual std::int32_t PutItem(Agent& /*inventory*/, Agent& /*item*/, std::int32_t /*slot*/,
                                 std::int32_t /*flag*/) {
        return 0;
    }
    // Takes the item out of its slot; false when the inventory does not hold it.
    virtual bool TakeItem(Agent& /*inventory*/, Agent& /*item*/) { return false; }
    // The inventory's value query.
    virtual std::int32_t InventoryValue(const Agent& /*inventory*/) { return 0; }
    // The items that fall from a dying unit are set down where it stands.
    virtual void DropOnDeath(Agent& /*inventory*/) {}
    // An item whose life fell to 0 leaves its carrier (the abilities it lent with it) and the
    // world.
    virtual void ItemDied(Agent& /*item*/) {}
};

// The ability framework installs its access while a game runs (base/port.h).
using InventoryAccessPort = Port<InventoryAccess>;
inline InventoryAccess& GetInventoryAccess() {
    return InventoryAccessPort::Get();
}

}  // namespace tessera
