#pragma once
// "AInv" (below "AAin"): a unit's six item slots, what enters and leaves them, and what happens
// to the items when the unit dies.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class InventoryAccess;
class Item;

class AbilityAInv : public AgentClass<AbilityAInv, AbilityAAin> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AInv");
    static constexpr const char* kClassName = "AInv";
    static constexpr AbilityAnswers<1> kAnswers = {4};
    static constexpr std::int32_t kSlots = 6;

    // 13 for 0xD0003, 0 for any other order.
    std::int32_t GetOrderRank(std::uint32_t orderId) const override { return orderId == 0xD0003 ? 13 : 0; }

    // The drop order (an item and the point it falls at) and the six move-to-slot orders (the
    // item as target) run here, each on an item this inventory holds.
    static constexpr OrderId kDropOrder = 0xD0021;
    static constexpr OrderId kMoveToFirstSlot = 0xD0022;
    bool UsesOrder(OrderId orderId) const override;
    OrderCheckStatus CanDoTargetOrder(OrderId orderId, std::int32_t player, Agent* target) override;
    OrderCheckStatus CanDoPointSecondTargetOrder(OrderId orderId, std::int32_t player, Real x, Real y,
                                                 Agent* second) override;
    void DeliverOrder(OrderId orderId, Order& order) override;

    // Slots whose item lives.
    std::int32_t InvCountItems() const;
    bool IsInventoryFull() const { return InvCountItems() == kSlots; }
    // The slot's item; null for an empty slot or one out of range.
    Item* InvItemInSlot(std::int32_t slot) const;
    bool InvHasItem(const Item& item) const;
    // The first empty slot takes the item; false when all are full.
    bool InvAddItem(Item& item);
    // An empty slot takes the item and the owner its abilities; false (nothing changes) for an
    // occupied slot or one out of range.
    bool InvPutItemInSlot(Item& item, std::int32_t slot);
    // The item leaves its slot and gives its abilities back; false when it is not held.
    bool InvRemoveItem(Item& item);
    // The item and the slot's contents change places; its own slot changes nothing.
    bool InvMoveItemToSlot(Item& item, std::int32_t slot);
    // The count every item of the inventory is disabled by rises (falls) by n, and each item's
    // abilities with it, the last slot first; an item put in later takes the count at once.
    void InvAddItemDisable(bool alsoHide, std::int32_t n);
    void InvRemoveItemDisable(bool alsoHide, std::int32_t n);
    // Every item falls where the owner stands.
    void InvDropAll();
    // The items that fall from a dying owner (flag 0x80), unless it counts as none.
    void InvDropOnDeath();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("items", self.items);
        v("itemDisableCount", self.itemDisableCount);
        v("invWord2", self.invWord2);
    }

    // The item in each slot; (-1, -1) for an empty slot.
    CountedArray<AgentHandleField, kSlots> items;
    std::int32_t itemDisableCount = 0;
    std::uint32_t invWord2 = 0;

  private:
    // Takes the item out of its slot and sets it down where the owner stands.
    void DropAtOwner(Item& item);
};

// The inventory's side of the units code's item functions (inventory_access.h), installed
// while a game runs.
InventoryAccess& GetInventoryAbilityAccess();

}  // namespace tessera
