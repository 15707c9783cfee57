#pragma once
// What a unit's inventory functions ask of its inventory ability ("AInv"): the slots and the
// items in them live in the ability, which the ability framework owns and registers its access
// for (SetInventoryAccess). The defaults keep nothing: without a registered access an inventory
// has no slots, takes no item and is worth 0.

#include <cstdint>

namespace tessera {

class Agent;

class InventoryAccess {
  public:
    virtual ~InventoryAccess() = default;
    virtual std::int32_t SlotCount(const Agent& inventory);
    // The item in the slot; null for an empty slot or one out of range.
    virtual Agent* ItemInSlot(const Agent& inventory, std::int32_t slot);
    // The inventory's put operation: nonzero when the slot took the item.
    virtual std::int32_t PutItem(Agent& inventory, Agent& item, std::int32_t slot, std::int32_t flag);
    // Takes the item out of its slot; false when the inventory does not hold it.
    virtual bool TakeItem(Agent& inventory, Agent& item);
    // The inventory's value query.
    virtual std::int32_t InventoryValue(const Agent& inventory);
};

// The registered access, or the defaults.
InventoryAccess& GetInventoryAccess();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
void SetInventoryAccess(InventoryAccess* access);

}  // namespace tessera
